/*
 * Runs the daily win ladder: its state, its six nodes and the claiming of its gifts. InitServer
 * takes the server's state and rebuilds the prizes for the user's level, and New opens a fresh day
 * when there is no end time or the old one has passed. Draw shows the wins and pulses the current
 * step while its gift is unclaimed. ClickStep claims coins and cards through claimLadderPrize,
 * whose reply replaces the state, while the bag step is recorded locally by EndOpenBag.
 */
#include "game/progress/win_days.h"

#include "engine/core/prize_tables.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/frame/extension_methods.h"
#include "game/menu/menu_access.h"
#include "game/modes/friendly_mode.h"
#include "game/progress/step_achievement.h"
#include "game/records/lists.h"
#include "game/rewards/bag_system.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(WinDayNode);
PERTASA_SCRIPT(Winday);

namespace {

constexpr int kSecondsPerDay = 86400;

bool isOffered() {
    return wins() >= Connector::ins->OnboaringMacthcount;
}

}  // namespace

void WinDayCalss::InitServer(const Json& J) {
    // Without state from the server the old values stay, but the steps below are still rebuilt;
    // onCreate relies on this to have a table before any profile arrives.
    if (J.exists()) {
        *this = {J["level"].asInt(), J["step"].asInt(), J["ToEnd"].asInt(), intList(J["TakedGift"])};
        if (ToEnd == 0) New();
    }
    const int coins = prizes::forLevel(prizes::winDayCoins(), userLevel());
    const int cards = prizes::forLevel(prizes::winDayCards(), userLevel());
    // Kept in step order, because Draw pairs index i with step i + 1 and with node i.
    AllSteps = {{prizes::kWinDayCoinStep, coins}, {2}, {prizes::kWinDayCardStep, 0, cards}, {4}, {5}, {6}};
}

Json WinDayCalss::ToJson() const {
    // AllSteps is left out, since InitServer derives it from the prize tables and the user's
    // level.
    const Json taken = Json::arrayOf(TakedGift, std::identity());
    return Json::object({{"level", level}, {"step", step}, {"ToEnd", ToEnd}, {"TakedGift", taken}});
}

void WinDayCalss::New() {
    step = 0;
    level = 1;
    TakedGift.clear();
    // Goes back to the start of the server's day and adds one day. If 3600 seconds of the day have
    // passed, ToEnd lies 82800 seconds ahead.
    ToEnd = serverNow() - Authorization::INS->server.Now_second % kSecondsPerDay + kSecondsPerDay;
    home().friendlyMode->WriteBtnTxt();
}

bool WinDayCalss::isTakeGift(int num) const {
    return holds(TakedGift, num);
}

void WinDayNode::bind(Binder& b) {
    b.field("Gift", Gift);
    b.field("txt", txt);
}

void WinDayNode::init(const WinDayNodeClass& step, bool IsPlayAnim) {
    Gift->setActive(step.hasPrize());
    txt->setActive(step.hasPrize());
    // The clock bag is also the fallback picture for steps without a prize, where the node has
    // just been hidden.
    Gift->setPicture(step.CardPrize > 0 ? "icons/card" : step.CoinPrize > 0 ? "icons/coin" : "bags/clock");
    txt->setText(step.CardPrize > 0                      ? ExtensionMethods::times(step.CardPrize)
                 : step.CoinPrize > 0                    ? ExtensionMethods::plus(step.CoinPrize)
                 : step.num == WinDayNodeClass::kBagStep ? std::string("×1")
                                                         : std::string());
    killTweens(Gift->node());
    Gift->node().localScale = Vec3(1);
    if (IsPlayAnim) tweenScale(Gift->node(), 1.2f, 0.4f).loops(Tween::kForever, Loop::Yoyo);
}

void Winday::bind(Binder& b) {
    b.field("AllNode", AllNode);
    b.field("count_txt", count_txt);
    b.field("Count_txt2", Count_txt2);
    b.field("ToEnd", ToEnd);
    b.field("PG", PG);
    b.action("ClickNowStep", &Winday::ClickNowStep);
}

void Winday::Draw() {
    setActive(isOffered());
    if (!isOffered()) return;
    const int steps = static_cast<int>(winDayCalss.AllSteps.size());
    // Wins beyond the ladder do not raise the text: step 8 still reads 6/6.
    count_txt->setText(fmt::format("برد {}/{}", std::clamp(winDayCalss.step, 0, steps), steps));
    Count_txt2->setNumber(steps);
    PG->setValue(static_cast<float>(winDayCalss.step) / static_cast<float>(steps));
    for (int i = 0; i < steps; ++i) {
        AllNode.at(i)->init(winDayCalss.AllSteps.at(i), i + 1 == winDayCalss.step && ThisStepHasGift());
    }
}

bool Winday::ThisStepHasGift() const {
    // Step 0, before the first win, and steps past 6 match no entry and so have no gift.
    const auto current = std::ranges::find(winDayCalss.AllSteps, winDayCalss.step, &WinDayNodeClass::num);
    return isOffered() && current != winDayCalss.AllSteps.end() && current->hasPrize() &&
           !winDayCalss.isTakeGift(current->num);
}

void Winday::ClickStep(int num) {
    const auto step = std::ranges::find(winDayCalss.AllSteps, num, &WinDayNodeClass::num);
    if (step == winDayCalss.AllSteps.end() || !step->hasPrize() || winDayCalss.isTakeGift(num)) return;
    if (num == WinDayNodeClass::kBagStep) {
        // The bag's reply is not read for ladder state, so EndOpenBag marks the step as taken;
        // otherwise it could be claimed again.
        return bags().OpenDirectBag(BagType::clock, userLevel(), 0, DirectBagType::WinDay, 0,
                                    whileAlive([this](const Json&) { EndOpenBag(); }));
    }
    const bag_prize_Node prize{.rW_Coin_UP = step->CoinPrize, .rW_maxCard_UP = step->CardPrize};
    claimLadderPrize(prize, Json::object({{"Type", "WinDay"}, {"num", num}}), *this, [this](const Json& reply) {
        winDayCalss.InitServer(reply["Winday"]);
        Draw();
        home().friendlyMode->WriteBtnTxt();
    });
}

void Winday::EndOpenBag() {
    winDayCalss.TakedGift.push_back(WinDayNodeClass::kBagStep);
    Draw();
    home().friendlyMode->WriteBtnTxt();
}

void Winday::Reset() {
    if (winDayCalss.ToEnd < serverNow()) winDayCalss.New();
    Draw();
}

void Winday::update() {
    // An end time of 0 means no state has been loaded yet. Reset would take it for a day that is
    // over, so it is held back here.
    if (winDayCalss.ToEnd != 0 && winDayCalss.ToEnd < serverNow()) Reset();
    ToEnd->setText(ExtensionMethods::IntToShortTime(winDayCalss.ToEnd - serverNow()));
}

}  // namespace pertasa
