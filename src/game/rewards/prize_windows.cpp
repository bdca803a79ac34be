/*
 * Shows prizes that have already been added to the team, and plays the arrival of currencies.
 * `ShowPrizeCtrl` filters the rows with `rowsToShow` and fills its list with a `ShowPrizeNode` for
 * each duplicate row not yet shown and for each player with techniques. A node either counts
 * duplicates in on the card's bar or lists technique icons, and may be used again for another
 * card. `GitWin` works apart from these: it runs a list of stages, one per currency, and then
 * closes its own window.
 */
#include "game/rewards/prize_windows.h"

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/node_helpers.h"
#include "game/frame/resource_ctrl.h"
#include "game/frame/window_animation.h"
#include "game/menu/down_menu.h"
#include "game/menu/main_menu.h"
#include "game/records/teamdata.h"
#include "game/squad/abilities.h"
#include "game/squad/card_player.h"

namespace pertasa {
namespace {

using CardLook = Card_Player::PlayerCardType;

/// Duplicates are counted in by at most this many steps and one for the rest.
constexpr int kMostCountSteps = 10;
// The wait before the first step of the count, and the wait after each step. `ShowCard` adds up
// the same two values to tell its caller how long the count takes.
constexpr float kCountDelay = 0.3f, kCountStep = 0.1f;
/// A row of the prize window waits this much more before its count.
constexpr float kRowCountAfter = 0.2f;

constexpr float kSlideSeconds = 0.3f, kCountSeconds = 0.5f;
constexpr float kPanelHeight = 60;

std::string_view rarityCaption(CardType type) {
    if (type == CardType::SuperStar) return "بازیکن افسانه ای";
    return type == CardType::Professional ? "بازیکن ستاره" : "بازیکن معمولی";
}

// True for the kinds of row whose `ID` is a player's id, which can therefore be checked against
// the team.
bool namesPlayer(const Bag_Gift_View_Node& row) {
    return row.Type == BagGiftType::Card || row.Type == BagGiftType::NewPlayer || row.Type == BagGiftType::Action;
}

}  // namespace

PERTASA_SCRIPT(ShowPrizeNode);
PERTASA_SCRIPT(ShowPrizeCtrl);
PERTASA_SCRIPT(GitWin);

std::vector<PlayerSkill> techniquesWon(const PrizeRows& rows, std::string_view playerId) {
    std::vector<PlayerSkill> won;
    for (const Bag_Gift_View_Node& row : rows) {
        if (row.Type != BagGiftType::Action || row.ID != playerId) continue;
        const std::vector<std::string> parts = split(row.Amount, '#');
        const auto type = parseEnum<PlayerSkillType>(parts.front());
        // A row whose technique or count cannot be read is left out, and the others are still
        // returned.
        if (const auto uses = parseInt(parts.back()); type && uses) won.push_back({*type, *uses, 1});
    }
    return won;
}

PrizeRows rowsToShow(const PrizeRows& rows, const teamdata& team) {
    PrizeRows shown;
    std::set<std::string> withTechniques;
    for (const Bag_Gift_View_Node& row : rows) {
        if (row.Type == BagGiftType::Bag || row.Type == BagGiftType::Energy) continue;
        if (namesPlayer(row) && !team.PlayerInMyTeam(row.ID)) continue;
        // `insert` reports true just for a player's first `Action` row, so two techniques of one
        // player give one row here. Other kinds pass without touching the set, so a player's card
        // row does not hide his techniques.
        if (row.Type != BagGiftType::Action || withTechniques.insert(row.ID).second) shown.push_back(row);
    }
    return shown;
}

void ShowPrizeNode::bind(Binder& b) {
    b.field("P_Card", P_Card);
    b.field("Card_Name", Card_Name);
    b.field("Card_TYP", Card_TYP);
    b.field("List_Root", List_Root);
    // A node that only ever shows techniques has none of these.
    b.optionalField("Card_Level", Card_Level);
    b.optionalField("Card_Amount", Card_Amount);
    b.optionalField("Card", cardPart_);
    b.optionalField("CanUpdate", Card_LevelupAlarm);
    b.optionalField("NewPlayer", newPlayerAlarm_);
}

void ShowPrizeNode::showPlayer(const player& card, bool techniques) {
    // A count still running from an earlier card would go on adding its duplicates to the new one,
    // so it is stopped before the card is replaced.
    stopRoutines();
    Card_Name->setText(card.fr_nikname);
    Card_TYP->setText(rarityCaption(card.Type));
    Card_TYP->color = ResourceCtrl::CardTypeColor(card.Type);
    show(cardPart_, !techniques);
    List_Root->setActive(techniques);
    hide(newPlayerAlarm_);
    P_Card->Init(card, techniques ? CardLook::Bag_Technic_Show : CardLook::BagShow, false);
}

// The count starts from a copy of the card with `Amount` taken off, and `CardBackStep` puts it
// back. The routine must start after `showPlayer`, which stops the node's routines. For 23
// duplicates and no extra wait the result is 0.3 + 0.1 * (10 + 1) = 1.4 seconds.
float ShowPrizeNode::ShowCard(const player& card, int Amount, bool isNew, float countAfter) {
    player before = card;
    before.Card -= Amount;
    showPlayer(before, false);
    Card_Level->setText("سطح " + std::to_string(card.level));
    Card_Amount->setText(ExtensionMethods::times(Amount));
    // Asked of the full card and not of `before`, so the alarm already reflects the duplicates
    // that are still being counted in.
    Card_LevelupAlarm->setActive(card.HaveNeedCard());
    newPlayerAlarm_->setActive(isNew);
    startRoutine(CardBackStep(Amount, countAfter));
    return countAfter + kCountDelay + kCountStep * static_cast<float>(std::min(Amount, kMostCountSteps) + 1);
}

Routine ShowPrizeNode::CardBackStep(int x, float countAfter) {
    co_await seconds(countAfter + kCountDelay);
    // At least one step, so that an amount of 0 does not divide by zero.
    const int steps = std::clamp(x, 1, kMostCountSteps);
    for (int step = 0; step <= steps; ++step) {
        // The last pass adds the remainder, so the sum is exactly `x`. For 23 this is ten steps of
        // 2 and then 3; for 4 it is four steps of 1 and then 0.
        P_Card->MyPlayer->Card += step < steps ? x / steps : x % steps;
        P_Card->InitPGBar();
        co_await seconds(kCountStep);
    }
}

void ShowPrizeNode::ShowTechnic(const player& card, const std::vector<PlayerSkill>& won) {
    showPlayer(card, true);
    // Removes the icons of an earlier call, as the node may be reused.
    List_Root->destroyChildren();
    for (const PlayerSkill& skill : won) {
        const auto icon = instantiate<PlayerSkillShow>("SkillIcon", *List_Root);
        showTextsAt(icon->node(), List_Root->localScale.x);
        icon->ShowForBag(skill);
    }
}

void ShowPrizeCtrl::bind(Binder& b) {
    b.field("list", list_);
}

void ShowPrizeCtrl::ShowGift(const PrizeRows& t, const teamdata& Team) {
    MainMenu& menu = *Connector::ins->mainMenu;
    menu.CheckMyPlayerNeedAlarm();
    list_->content().destroyChildren();
    menu.down_Menu->Active(true);
    const auto newRow = [&] { return instantiate("rewards/PrizeRow", list_->content())->getInTree<ShowPrizeNode>(); };
    const PrizeRows rows = rowsToShow(t, Team);
    // Two passes over the rows put the duplicates above the techniques, whatever their order in
    // `t`. The players found can be used without a null check because `rowsToShow` has dropped
    // those that the team lacks.
    for (const Bag_Gift_View_Node& row : rows) {
        if (row.Type == BagGiftType::Card && !row.Showed)
            newRow()->ShowCard(*Team.findPlayer(row.ID), parseInt(row.Amount).value_or(0), false, kRowCountAfter);
    }
    for (const Bag_Gift_View_Node& row : rows) {
        // The techniques are collected from `t`, since `rows` holds just the first `Action` row of
        // each player.
        if (row.Type == BagGiftType::Action) newRow()->ShowTechnic(*Team.findPlayer(row.ID), techniquesWon(t, row.ID));
    }
}

void GitWin::bind(Binder& b) {
    b.field("Coin", Coin);
    b.field("Gem", Gem);
    b.field("eCash", eCash);
    b.field("burst", burst_);
}

void GitWin::Init(int c, int g, int e) {
    // The stages run in this order: coins, event cash, gems. The numbers are the waits before the
    // panel appears, while it is shown and after it starts to close. With all three amounts above
    // 0 the waits come to 1.7 + 2.3 + 1.7 = 5.7 seconds.
    startRoutine(give({{Coin, c, 0.5f, 1, 0.2f}, {eCash, e, 0.9f, 1.2f, 0.2f}, {Gem, g, 0.2f, 1, 0.5f}}));
}

void GitWin::InitTp(int c, int Tp, int e) {
    for (const auto& [panel, amount] : {std::pair{Coin, c}, {Gem, Tp}, {eCash, e}}) {
        panel->getInTree<Label>(Search::All)->setText(std::to_string(amount));
    }
    node().setActive(true);
}

// The stages are taken by value because the routine goes on after `Init` has returned.
Routine GitWin::give(std::vector<Stage> stages) {
    for (const Stage& stage : stages) {
        if (stage.amount > 0) {
            // Switched off and on again so that the burst is enabled afresh for each currency.
            burst_->setActive(false);
            burst_->setActive(true);
            audio().playOnce(findClip(stage.panel == Gem ? "gem" : "coins"));
            co_await seconds(stage.before);

            Node& panel = *stage.panel;
            panel.setActive(true);
            tweenLocalPositionAxis(panel, 1, kPanelHeight, kSlideSeconds).ease(Ease::OutCirc);
            // The tween runs from 0 to 1 and is scaled by the amount in double, so it ends on the
            // exact number even where a float could not hold it. It starts once the slide is over
            // and ends after 0.3 + 0.5 = 0.8 seconds, before the shortest showing time of 1 second
            // is up.
            tweenNumber(
                panel, 0, 1, kCountSeconds,
                [number = panel.getInTree<Label>(), amount = stage.amount](float done) {
                    number->setText(ExtensionMethods::withCommas(roundToInt(static_cast<double>(done) * amount)));
                })
                .delay(kSlideSeconds);
            co_await seconds(stage.shown);
            panel.get<UiWindowsEnableAnimation>()->StartCloseAnim(panel);
        }
        // This wait also applies to a skipped currency. With nothing to give, the window still
        // stays for 0.2 + 0.2 + 0.5 = 0.9 seconds before it closes.
        co_await seconds(stage.after);
    }
    node().get<UiWindowsEnableAnimation>()->StartCloseAnim(node());
}

}  // namespace pertasa
