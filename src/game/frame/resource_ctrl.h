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

/// The names of the shared pictures below assets/art.
class ResourceCtrl {
public:
    static Color CardTypeColor(CardType P);
    /// cards/Regular, cards/Regular-sub, cards/rate-0 (the best) to cards/rate-5
    static const Picture* GetPlayerbg(CardType typ);
    static const Picture* GetPlayerbgForSub(CardType typ);
    static const Picture* Get_RateBack(int P);
    /// icons/coin, posts/S, therapies/Nurse, cups/dailytop
    static const Picture* GetSprCurrency(CurrencyType currency);
    static const Picture* GetPost(PlayerPost P);
    static const Picture* Get_TherapyIco(TherapyType type);
    static const Picture* GetCups(CupsType P);
    /// techniques/SRV_Fire, techniques/buttons/SRV_Fire
    static const Picture* Get_SkillIco(std::string_view P);
    static const Picture* Get_Skill_button_Ico(std::string_view P);
    /// bags/starterbag, shop/Gem1
    static const Picture* GetBag(BagType P) { return GetBag(nameOf(P)); }
    static const Picture* GetBag(std::string_view P);
    static const Picture* GetShopImage(std::string_view N);

    /// By a logo id, card id, nation code, kit id or shop picture: logos/1100, portraits/IRI1, flags/IRI, kits/R.
    static const Picture* GetLogo(std::string_view name);
    static const Picture* GetFromAllKit(std::string_view name) { return GetLogo(name); }
    /// BallIco/1
    static const Picture* GetBallIcon(std::string_view ballname);

    /// The textures of the match: KitTexture/R, BallTexture/1, SkinTexture/0, and one of the ShoesTexture at random.
    static const Picture* GetKitTexture(std::string_view kitname);
    static const Picture* GetBallTexture(std::string_view ballname);
    static const Picture* GetSkinTexture(std::string_view n);
    static const Picture* GetShowsTexture();
};

}  // namespace pertasa
