/*
 * Turns game values into paths of the form folder/name and looks the pictures up through
 * pictureIn. Enum values go in by name and strings mostly as they stand, while GetCups and GetBag
 * lower the case first. Nothing is kept between calls.
 */
#include "game/frame/resource_ctrl.h"

#include "engine/core/strings.h"
#include "engine/scene/world.h"
#include "engine/ui/theme.h"

namespace pertasa {
namespace {

constexpr int kShoeTextures = 14;
/// The lowest rating of each background but the last.
constexpr int kRatingSteps[] = {91, 76, 46, 21, 11};

const Picture* pictureIn(std::string_view folder, std::string_view name) {
    return findPicture(std::string(folder).append("/").append(name));
}

}  // namespace

// Every type other than Regular and Professional gets gold, a newly added one too.
Color ResourceCtrl::CardTypeColor(CardType P) {
    if (P == CardType::Regular) return themeColor("quiet");
    return themeColor(P == CardType::Professional ? "violet" : "gold");
}

const Picture* ResourceCtrl::GetPlayerbg(CardType typ) {
    return pictureIn("cards", nameOf(typ));
}

const Picture* ResourceCtrl::GetPlayerbgForSub(CardType typ) {
    return pictureIn("cards", nameOf(typ) + "-sub");
}

// The number in the name counts the steps that P falls short of: 95 misses none and gives rate-0,
// 80 misses only 91 and gives rate-1, and 5 misses all five and gives rate-5.
const Picture* ResourceCtrl::Get_RateBack(int P) {
    const auto missed = std::ranges::count_if(kRatingSteps, [P](int lowest) { return P < lowest; });
    return pictureIn("cards", "rate-" + std::to_string(missed));
}

const Picture* ResourceCtrl::GetSprCurrency(CurrencyType currency) {
    return pictureIn("currency", nameOf(currency));
}

const Picture* ResourceCtrl::GetPost(PlayerPost P) {
    return pictureIn("posts", nameOf(P));
}

const Picture* ResourceCtrl::Get_TherapyIco(TherapyType type) {
    return pictureIn("therapy", nameOf(type));
}

const Picture* ResourceCtrl::GetCups(CupsType P) {
    return pictureIn("cups", toLower(nameOf(P)));
}

const Picture* ResourceCtrl::Get_SkillIco(std::string_view P) {
    return pictureIn("skills", P);
}

const Picture* ResourceCtrl::Get_Skill_button_Ico(std::string_view P) {
    return pictureIn("skill-buttons", P);
}

// The pass has no name of its own here and shares the picture of bag1. It is compared before the
// case is lowered, so only that exact spelling matches.
const Picture* ResourceCtrl::GetBag(std::string_view P) {
    return pictureIn("bags", P == "pass" ? "bag1" : toLower(P));
}

const Picture* ResourceCtrl::GetShopImage(std::string_view N) {
    return pictureIn("products", N);
}

// The folders are tried in this order and the first hit wins: a name found in both logos and
// products gives the logo.
const Picture* ResourceCtrl::GetLogo(std::string_view name) {
    for (const std::string_view folder : {"logos", "portraits", "flags", "kits", "products"}) {
        if (const Picture* picture = pictureIn(folder, name)) return picture;
    }
    return nullptr;
}

const Picture* ResourceCtrl::GetBallIcon(std::string_view ballname) {
    return pictureIn("BallIco", ballname);
}

const Picture* ResourceCtrl::GetKitTexture(std::string_view kitname) {
    return pictureIn("KitTexture", kitname);
}

const Picture* ResourceCtrl::GetBallTexture(std::string_view ballname) {
    return pictureIn("BallTexture", ballname);
}

const Picture* ResourceCtrl::GetSkinTexture(std::string_view n) {
    return pictureIn("SkinTexture", n);
}

// Each call draws anew, so keep the result where the same shoes are needed twice.
const Picture* ResourceCtrl::GetShowsTexture() {
    return pictureIn("ShoesTexture", std::to_string(rng().range(1, kShoeTextures + 1)));
}

}  // namespace pertasa
