/*
 * Draws a player's abilities and techniques for the screens that show a card. Ability numbers go
 * from the card through abilitiesOf to a row of bars, with or without the gain of a next level.
 * Techniques become icons, in one row or grouped by action, and a tap on an icon opens its
 * explanation. Drawing a bar also switches it on, so keepFor, which hides the bars a post does not
 * need, has to follow show.
 */
#include "game/squad/abilities.h"

#include <fmt/core.h>

#include "game/frame/extension_methods.h"
#include "game/squad/card_details.h"
#include "game/squad/squad_context.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(AbityBar);
PERTASA_SCRIPT(AbilityBars);
PERTASA_SCRIPT(PlayerSkillShow);
PERTASA_SCRIPT(SkillInf);
PERTASA_SCRIPT(ShowPlayerAbit);

namespace {

// Each value is an index: Block is 4, which picks the fifth name, the fifth number of abilitiesOf
// and the fifth bar of the layout. A new order must be made in all of them.
enum Ability { Serve, Reception, Pass, Spike, Block, Speed };

constexpr std::array kAbilityNames{"سرویس", "دریافت", "پاس", "اسپک", "دفاع", "سرعت"};
constexpr Color kFreeUses = Color::rgb(0xffeb04), kUsesLeft{0.269f, 0.82f, 0.296f, 1};
/// What the sheet of an offered player promises for his next level.
constexpr int kPromisedGain = 3;

// The abilities whose bars keepFor hides. For S that is Block alone; a post not named here keeps
// every bar.
std::vector<Ability> unimportantAt(PlayerPost post) {
    switch (post) {
        case PlayerPost::S: return {Block};
        case PlayerPost::WH:
        case PlayerPost::MB: return {Reception, Pass};
        case PlayerPost::OH: return {Pass};
        case PlayerPost::L: return {Serve, Spike, Block};
        default: return {};
    }
}

}  // namespace

Abilities abilitiesOf(const player& card) {
    return {card.service, card.resive, card.pass, card.spack, card.block, card.speed};
}

// Works on a copy, so the given card keeps its level. The new level is set before
// FullAbityByLevel, which is passed none.
PlayerPtr atLevel(const player& card, int level) {
    PlayerPtr changed = card.copy();
    changed->level = level;
    changed->FullAbityByLevel();
    return changed;
}

void AbityBar::bind(Binder& b) {
    b.field("txt", txt);
    b.field("value", value);
    b.field("upvalue", upvalue);
    b.field("fill1", fill1);
    b.field("fill2", fill2);
}

// With now 60, next 63 and max 100 the fills stand at 0.6 and 0.63, and the gain is 3. max must
// not be 0, as both shares are divided by it. showadd decides only whether the gain and the second
// fill are seen.
void AbityBar::Init(std::string_view t, int now, int next, int max, bool showadd) {
    const auto share = [max](int amount) { return static_cast<float>(amount) / static_cast<float>(max); };
    // An ability of 0 promises nothing.
    if (now == 0) next = 0;
    txt->setText(t);
    value->setNumber(now);
    upvalue->setText(now == 0 ? "" : ExtensionMethods::plus(next - now));
    upvalue->setActive(showadd);
    fill1->setValue(share(now));
    fill2->setValue(share(next));
    fill2->setActive(showadd);
    // Brings back a bar that keepFor hid for the player shown before.
    setActive(true);
}

void AbilityBars::bind(Binder& b) {
    b.field("allbar", allbar);
}

void AbilityBars::show(const Abilities& now, const Abilities& next, bool withGain) {
    for (std::size_t i = 0; i < now.size(); ++i)
        allbar.at(i)->Init(kAbilityNames.at(i), now.at(i), next.at(i), kTopAbility, withGain);
}

void AbilityBars::keepFor(PlayerPost post) {
    for (Ability ability : unimportantAt(post)) allbar.at(ability)->setActive(false);
}

void PlayerSkillShow::bind(Binder& b) {
    b.field("Ico", Ico);
    b.field("Count", Count);
    b.field("Name", Name);
    b.action("Click", &PlayerSkillShow::Click);
}

void PlayerSkillShow::Show(const PlayerSkill& Abit, bool WithName, int level, bool isInfinit) {
    Myskil = Abit;
    Count->setText(isInfinit ? "∞" : ExtensionMethods::times(Abit.Count));
    Count->color = isInfinit ? kFreeUses : Abit.Count > 0 ? kUsesLeft : Color();
    // Below its level the icon keeps the uses as they stood.
    if (level >= Abit.ActiveLevel) Count->setActive(true);
    Name->setText(Abit.GetAbitName());
    Name->setActive(WithName);
    Ico->setPicture(ResourceCtrl::Get_SkillIco(nameOf(Abit.Type)));
    Ico->color = Color().withAlpha(Abit.Count > 0 ? 1 : 0.3f);
    setActive(true);
}

// Unlike Show, it takes no level, leaves the colours as they are and does not switch the icon
// itself on.
void PlayerSkillShow::ShowForBag(const PlayerSkill& Abit) {
    Myskil = Abit;
    Ico->setPicture(ResourceCtrl::Get_SkillIco(nameOf(Abit.Type)));
    Count->setText(ExtensionMethods::times(Abit.Count));
    ShowName(Abit);
}

void PlayerSkillShow::ShowName(const PlayerSkill& Abit) {
    Name->setActive(true);
    Name->setText((Abit.GetSkillTeamState() == PlayerSkillAction::SRV ? "سرویس\n" : "اسپک\n") + Abit.GetAbitName());
}

void PlayerSkillShow::Click() {
    // The window gets its own copy of the technique, so it does not need this icon to live on.
    ObjectPooling::ins->implant_skillInf([skill = Myskil](SkillInf& window) { window.Init(skill); });
}

namespace {

void showTechnique(Node& root, const player& card, const PlayerSkill& skill, bool free) {
    instantiate<PlayerSkillShow>("SkillIcon", root)->Show(skill, true, card.level, free);
}

}  // namespace

void showTechniques(Node& root, const player& card, bool marksFree) {
    // Clearing first makes a repeated call replace the icons instead of adding to them.
    root.destroyChildren();
    for (const PlayerSkill& skill : card.MySkill)
        showTechnique(root, card, skill, marksFree && card.IsFreeTech(skill.GetSkillTeamState()));
}

// A serve and a spike technique may share a name, so each group says which action it serves.
Node& showTechniquesByAction(Node& root, const player& card, bool marksFree) {
    root.destroyChildren();
    // Makes one captioned group and tells whether its action is free now. The time is compared
    // once, so icons drawn as free stay so until the next drawing.
    const auto group = [&](std::string_view caption, int freeUntil) {
        const Ref<Node> made = instantiate("TechniqueGroup", root);
        made->find("caption")->get<Label>()->setText(caption);
        return std::pair(made, marksFree && serverNow() < freeUntil);
    };
    const auto [serves, servesFree] = group("سرویس", card.freeTec.srv);
    const auto [others, othersFree] = group("اسپک", card.freeTec.spk);
    for (const PlayerSkill& skill : card.MySkill) {
        const bool serve = skill.GetSkillTeamState() == PlayerSkillAction::SRV;
        showTechnique(*(serve ? serves : others)->find("icons"), card, skill, serve ? servesFree : othersFree);
    }
    // Done after the icons are in, since only then is it known which group is empty.
    for (const Ref<Node>& made : {serves, others}) made->setActive(made->find("icons")->childCount() > 0);
    // The icon row of the spike group, returned even when that group is hidden. It lasts until
    // root is next cleared.
    return *others->find("icons");
}

void SkillInf::bind(Binder& b) {
    b.field("inf", inf);
    b.field("title", title);
    b.field("Ico", Ico);
}

void SkillInf::Init(const PlayerSkill& sk) {
    inf->setText(sk.GetSkillInf());
    title->setText(sk.GetAbitName());
    Ico->setPicture(ResourceCtrl::Get_SkillIco(nameOf(sk.Type)));
}

void ShowPlayerAbit::bind(Binder& b) {
    b.field("LastSelPlayer", LastSelPlayer);
    b.field("AbityRoot", AbityRoot);
    b.field("SkilRoot", SkilRoot);
    b.field("Nextleveldata", Nextleveldata);
    b.field("title", name_);
    b.field("post", post_);
    b.field("cointxt", cointxt);
    b.field("leveltxt", leveltxt);
}

void ShowPlayerAbit::Init(const player& P, bool ForNextLevel) {
    // Must come first: the rest reads the card that this leaves in MyPlayer, not P itself.
    LastSelPlayer->Init(P, CardKind::None, true);
    const player& card = *LastSelPlayer->MyPlayer;
    name_->setText(card.fr_name);
    post_->setText(localized(nameOf(card.post)));
    Abilities next = abilitiesOf(card);
    // Raises every ability alike, but one of 0 still shows no gain, because AbityBar::Init sets
    // its next value back to 0.
    for (int& ability : next) ability += kPromisedGain;
    AbityRoot->show(abilitiesOf(card), next, ForNextLevel);
    showTechniques(*SkilRoot, card, false);
    Nextleveldata->setActive(ForNextLevel);
    leveltxt->setText(fmt::format("سطح {}", card.nextLevel()));
    cointxt->setText(ExtensionMethods::grouped(nextLevelOf(card).LevelUp_Cost));
}

void openAbilitySheet(const player& card) {
    // The card is captured by value, so the sheet does not depend on the caller's card when it is
    // filled.
    ObjectPooling::ins->implant_ShowPlayerAbit([card](ShowPlayerAbit& sheet) { sheet.Init(card, false); });
}

}  // namespace pertasa
