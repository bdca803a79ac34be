#pragma once

// Where screens get the pictures that depend on data. Each look-up gives null when there is no such picture, which an
// Image shows as nothing: `icon->setPicture(ResourceCtrl::GetPost(card.post))`.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/records/enums.h"
#include "game/rewards/prize_rows.h"

namespace pertasa {

struct Picture;

PERTASA_ENUM(CupsType, none, DailyTop, WeeklyTop);

/// Finds the shared pictures, whose names docs/art.md lists.
class ResourceCtrl {
public:
    static Color CardTypeColor(CardType P);
    static const Picture* GetPlayerbg(CardType typ);
    static const Picture* GetPlayerbgForSub(CardType typ);
    static const Picture* Get_RateBack(int P);
    static const Picture* GetSprCurrency(CurrencyType currency);
    static const Picture* GetPost(PlayerPost P);
    static const Picture* Get_TherapyIco(TherapyType type);
    static const Picture* GetCups(CupsType P);
    static const Picture* Get_SkillIco(std::string_view P);
    static const Picture* Get_Skill_button_Ico(std::string_view P);
    static const Picture* GetBag(BagType P) { return GetBag(nameOf(P)); }
    static const Picture* GetBag(std::string_view P);
    static const Picture* GetShopImage(std::string_view N);

    /// By a logo id, card id, nation code, kit id or shop picture.
    static const Picture* GetLogo(std::string_view name);
    static const Picture* GetFromAllKit(std::string_view name) { return GetLogo(name); }
    static const Picture* GetBallIcon(std::string_view ballname);

    /// The textures of the match. The shoes are drawn at random.
    static const Picture* GetKitTexture(std::string_view kitname);
    static const Picture* GetBallTexture(std::string_view ballname);
    static const Picture* GetSkinTexture(std::string_view n);
    static const Picture* GetShowsTexture();
};

}  // namespace pertasa
