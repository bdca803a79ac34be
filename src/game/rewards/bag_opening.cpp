// The opening of a bag, up to its last prize. bag_summary.cpp has the rest.

#include "game/rewards/bag_opening.h"

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/node_helpers.h"
#include "game/frame/resource_ctrl.h"
#include "game/frame/sounds.h"
#include "game/menu/main_menu.h"
#include "game/progress/season_ctrl.h"
#include "game/records/ab_tests.h"
#include "game/rewards/prize_windows.h"
#include "game/server/authorization.h"
#include "game/squad/my_player_menu.h"

namespace pertasa {
namespace {

/// Together these two outlast the top bar's counting, so the first prize finds the totals complete.
constexpr float kShakeSeconds = 2, kBurstSeconds = 0.5f;
// Each shake lasts 2 / 16 = 0.125 seconds, so that all of them together fill kShakeSeconds
// exactly.
constexpr int kShakes = 16;
constexpr float kWidestShake = 14;
/// After the opening tap taps are taken again this soon, even while the first prize is still counting.
constexpr float kOpeningTapSeconds = 2;
/// Where the open pack waits, and the prizes rise from.
const Vec3 kPackRest{0, -260, 0};
constexpr float kRiseSeconds = 0.3f, kTurnSeconds = 0.12f;
constexpr int kCountSteps = 10;

// Text that is no number counts as 0.
int amountOf(const Bag_Gift_View_Node& row) {
    return parseInt(row.Amount).value_or(0);
}

bool isPrecious(BagType type) {
    // The range leans on the order of the enumerators: a kind inserted between bag1 and StarterBag
    // becomes precious without a change here.
    return (type >= BagType::bag1 && type <= BagType::StarterBag) || type == BagType::pass;
}

int totalOf(BagGiftType currency) {
    const profile& user = Authorization::INS->user;
    // Any kind but gems and coins falls through to event cash, so this must be asked about
    // currencies only.
    return currency == BagGiftType::Gem ? user.gem : currency == BagGiftType::Coin ? user.coin : user.eCash;
}

void play(std::string_view clip) {
    audio().playOnce(findClip(clip));
}

}  // namespace

PERTASA_SCRIPT(OpenBagWin);

// The name of a currency's gift type is looked up again among the CurrencyType names, so the two
// enums must spell their currencies alike; a name without a match gives the picture of None.
const Picture* pictureOf(const Bag_Gift_View_Node& row) {
    if (row.Type != BagGiftType::Item)
        return ResourceCtrl::GetSprCurrency(parseEnum<CurrencyType>(nameOf(row.Type)).value_or(CurrencyType::None));
    // An item's Amount names which ball or logo it is, not how many. Everything but a ball is
    // looked up as a logo, kits included.
    return row.ID == "Ball" ? ResourceCtrl::GetBallIcon(row.Amount) : ResourceCtrl::GetLogo(row.Amount);
}

void OpenBagWin::bind(Binder& b) {
    b.field("stage", stage_);
    b.field("pack", pack_);
    b.field("StartAlarm", StartAlarm);
    b.field("HandAnim", HandAnim);
    b.field("SkipBtn", SkipBtn);
    b.field("Parti_Hourly", Parti_Hourly);
    b.field("Parti_Vip", Parti_Vip);
    b.field("burst", burst_);
    b.field("card", card_);
    b.field("thing", thing_);
    b.field("thingPicture", thingPicture_);
    b.field("thingCaption", thingCaption_);
    b.field("total", total_);
    b.field("totalValue", totalValue_);
    b.field("player", playerPanel_);
    b.field("EndObj", EndObj);
    b.field("list", list_);
    b.field("MoreObject", MoreObject);
    b.field("moreBelow", moreBelow_);
    b.field("videoOffer", videoOffer_);
    b.field("extraCards", extraCards_);
    b.action("Click", &OpenBagWin::Click);
    b.action("EndOpen", &OpenBagWin::EndOpen);
    b.action("MoreClick", &OpenBagWin::MoreClick);
    b.action("listMoved", &OpenBagWin::listMoved);
    b.action("scrollDown", &OpenBagWin::scrollDown);
    b.action("Back", &OpenBagWin::Back);
    b.action("ClickBack", &OpenBagWin::ClickBack);
}

void OpenBagWin::ShowGift(PrizeRows t, BagType type, DirectBagType directType) {
    Connector::ins->BackMusic->Pause();
    ABTestHndlr::ins->SendAllTest_DesignEvent("Win:OpenBag:" + nameOf(type));
    const profile& user = Authorization::INS->user;
    AllGift = std::move(t);
    // AllGift keeps every row, because a player's techniques are gathered from it later, while
    // reveals_ holds only the rows that get a tap of their own.
    reveals_ = rowsToShow(AllGift, user.MyTeam);
    LastBagType = type;
    directBagType = directType;
    for (const Bag_Gift_View_Node& row : AllGift) {
        if (row.Type != BagGiftType::Card) continue;
        SumCard += amountOf(row);
        ++CountCard;
    }
    putMenuAside();

    pack_->setPicture(ResourceCtrl::GetBag(type));
    tweenScale(pack_->node(), 1.0f, 0.4f).from(0.3f).ease(Ease::OutBack);
    CanClick = true;
    // The hand that invites a tap comes almost at once for a user with exactly one match won, and
    // after two seconds for others. The name lets Open() cancel the call.
    callAfter("check", user.userMetaData.WinMatchCount == 1 ? 0.1f : 2, [this] { HandAnim->setActive(true); });
}

void OpenBagWin::putMenuAside() {
    MainMenu& menu = *Connector::ins->mainMenu;
    menu.CheckMyPlayerNeedAlarm();
    if (directBagType == DirectBagType::seasion) hide(menu.seasonCtrl);
    // Set only if the screen was really showing, so that one which was already closed is not taken
    // for one hidden here.
    ActiveUpdatePlayer = directBagType == DirectBagType::LevelUp && isShown(menu.myPlayerMenu->UpdateRoot);
    if (ActiveUpdatePlayer) hide(menu.myPlayerMenu->UpdateRoot);
}

void OpenBagWin::ClickBack() {
    phase_ == Phase::Summary ? Back() : Click();
}

void OpenBagWin::Click() {
    // Each accepted tap uses up CanClick, and the step it starts must give it back: IE_PackAnims
    // and reveal at their ends, the opening through its timer. During the shaking phase_ is still
    // Closed, so this flag alone keeps a second tap from starting a second shake.
    if (!std::exchange(CanClick, false)) return;
    switch (phase_) {
        case Phase::Closed: startRoutine(IE_PackAnims()); break;
        case Phase::Shaken:
            // The timer can run out before the first prize is done. For a currency, burst 0.5,
            // turn 0.42 and count 1.4 make 2.32 seconds against these 2.
            callAfter("ActiveClick", kOpeningTapSeconds, [this] { CanClick = true; });
            startRoutine(Open());
            break;
        case Phase::Revealing: ClickAction(); break;
        case Phase::Summary: break;
    }
}

Routine OpenBagWin::IE_PackAnims() {
    play("unlock");
    StartAlarm->setActive(false);
    Node& pack = pack_->node();
    tweenScale(pack, 1.25f, kShakeSeconds).ease(Ease::InQuad);
    const Tween shaking = sequence(pack);
    for (int shake = 1; shake <= kShakes; ++shake) {
        // The swings alternate and widen: 0.875, -1.75, 2.625 and so on up to 13.125 at the
        // fifteenth. The sixteenth returns to 0, so the pack stands upright when it bursts.
        const float angle =
            shake == kShakes ? 0 : kWidestShake * static_cast<float>(shake % 2 ? shake : -shake) / kShakes;
        shaking.append(tweenRotation(pack, {0, 0, angle}, kShakeSeconds / kShakes).ease(Ease::InOutSine));
    }
    // The tweens run on their own; this wait is what holds back the next tap until they are
    // through.
    co_await seconds(kShakeSeconds);
    StartAlarm->setActive(true);
    phase_ = Phase::Shaken;
    CanClick = true;
}

Routine OpenBagWin::Open() {
    // A hand still due under this name would otherwise appear over the open pack.
    cancelCalls("check");
    HandAnim->setActive(false);
    StartAlarm->setActive(false);
    burst_->setActive(true);
    play("bag-open");
    tweenScale(pack_->node(), 0.5f, kBurstSeconds).ease(Ease::InBack);
    tweenLocalPosition(pack_->node(), kPackRest, kBurstSeconds).ease(Ease::InBack);
    co_await seconds(kBurstSeconds);
    (isPrecious(LastBagType) ? Parti_Vip : Parti_Hourly)->setActive(true);
    phase_ = Phase::Revealing;
    // The first prize needs no tap of its own. It is called directly because Click() would refuse
    // while CanClick is false, and after phase_ is set, so that the next tap finds Revealing.
    ClickAction();
}

void OpenBagWin::ClickAction() {
    // With no rows to reveal, the burst leads straight to the summary.
    if (Index >= reveals_.size()) return EndOpen();
    thing_->setActive(false);
    playerPanel_->setActive(false);
    // A tap taken while the last prize still counts moves on: that count would write over this prize's panel.
    stopRoutines("reveal");
    startRoutine("reveal", reveal(reveals_.at(Index++)));
}

/// A card rises from the pack face down, and turns edge on.
Routine OpenBagWin::turnCard(Color tint) {
    Node& card = card_->node();
    card_->color = tint;
    card.setActive(true);
    play("reveal");
    tweenLocalPosition(card, {0, 60, 0}, kRiseSeconds).from(kPackRest).ease(Ease::OutCubic);
    tweenScale(card, 1.0f, kRiseSeconds).from(0.2f);
    co_await seconds(kRiseSeconds);
    // The width shrinks to nothing here, and reveal() widens the prize's panel from nothing on the
    // same axis, which together look like one card turning over.
    tweenScaleAxis(card, 0, 0, kTurnSeconds).ease(Ease::InQuad);
    co_await seconds(kTurnSeconds);
    card.setActive(false);
}

// The row is taken by value because the routine goes on after the call that started it has
// returned. An item's ID names its kind, so it is not searched for among the players.
Routine OpenBagWin::reveal(Bag_Gift_View_Node row) {
    const PlayerPtr card = row.Type == BagGiftType::Item ? nullptr : Authorization::INS->user.MyTeam.findPlayer(row.ID);
    // g++ 12 evaluates both arms of a conditional inside a co_await expression.
    const Color tint = card ? ResourceCtrl::CardTypeColor(card->Type) : Color{};
    co_await turnCard(tint);
    Node& panel = card ? playerPanel_->node() : *thing_;
    panel.setActive(true);
    panel.localScale.x = 0;
    // The width grows back to the panel's own height scale, whatever that is, so a panel scaled
    // evenly in the scene keeps its proportions.
    tweenScaleAxis(panel, 0, panel.localScale.y, 2 * kTurnSeconds).ease(Ease::OutBack);

    if (row.Type == BagGiftType::Item) {
        // Only balls, kits and logos have pictures and names; any other item shows an empty panel.
        const bool known = row.ID == "Ball" || row.ID == "KitClub" || row.ID == "Logo";
        showThing(known ? pictureOf(row) : nullptr, known ? localized(row.ID + row.Amount) : std::string());
    } else if (row.Type == BagGiftType::Action) {
        // Shows all that AllGift holds for this player, not just this row. The row's ID must
        // belong to a player in the team, since card is used here without a test.
        playerPanel_->ShowTechnic(*card, techniquesWon(AllGift, row.ID));
    } else if (card) {
        const bool isNew = row.Type == BagGiftType::NewPlayer;
        // A new player counts as one card, and the row's Amount is not read.
        const int amount = isNew ? 1 : amountOf(row);
        SumCard += amount;
        ++CountCard;
        // ShowCard returns how long its animation takes, and the next tap has to wait that long.
        co_await seconds(playerPanel_->ShowCard(*card, amount, isNew));
    } else {
        showThing(pictureOf(row), ExtensionMethods::plus(row.Amount));
        play(row.Type == BagGiftType::Gem ? "gem" : "coins");
        // The prize is in the user's total already, so the count starts below it: a total of 1200
        // after a gift of 200 runs from 1000 to 1200.
        co_await Counetr(totalOf(row.Type) - amountOf(row), totalOf(row.Type));
    }
    CanClick = true;
}

void OpenBagWin::showThing(const Picture* picture, std::string_view caption) {
    thingPicture_->setPicture(picture);
    thingPicture_->node().setActive(picture != nullptr);
    thingCaption_->setText(caption);
    // Hidden for items, which have no total. Counetr shows it again, so it has to run after this
    // method.
    total_->setActive(false);
}

Routine OpenBagWin::Counetr(int start, int end) {
    // The count starts in plain digits; its steps group the thousands, and show nothing for 0.
    total_->setActive(true);
    totalValue_->setText(std::to_string(start));
    co_await seconds(0.3f);
    // The eleventh step exists because the division drops the remainder. From 1000 to 1255 each
    // step adds 25, the tenth shows 1250, and the last sets 1255 exactly. A gain below 10 stands
    // still until that last step.
    for (int step = 1; step <= kCountSteps + 1; ++step) {
        totalValue_->setText(
            ExtensionMethods::grouped(step > kCountSteps ? end : start + (end - start) / kCountSteps * step));
        co_await seconds(0.1f);
    }
}

}  // namespace pertasa
