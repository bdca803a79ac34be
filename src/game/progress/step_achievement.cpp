/*
 * Keeps the spike ladder's state, shows it in two widgets and claims its prizes. Server state
 * enters through applyStepAchievement, from a loaded profile or a claim's reply; it rebuilds the
 * step table and redraws both widgets, which read the one shared state through ladder(). Draw
 * chooses between a countdown to the opening time and a progress bar, and update watches the clock
 * until the countdown ends. GetPrize hands the bag step to the bag system and the other steps to
 * claimLadderPrize, which the win-day ladder uses too.
 */
#include "game/progress/step_achievement.h"

#include "engine/core/prize_tables.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "game/frame/extension_methods.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/frame/notifications.h"
#include "game/menu/menu_access.h"
#include "game/records/ab_tests.h"
#include "game/rewards/bag_contents.h"
#include "game/rewards/bag_system.h"
#include "game/server/login_listener.h"

namespace pertasa {

using namespace menus;

namespace {

// Each value is a step's num, its index in AllSteps and kCaptions, and the index of its icon in
// GifIco, so all of these must keep the same order.
enum Step { kCoins, kTechniques, kCards, kBag };
constexpr std::array kCaptions{"سکه", "تکنیک", "کارت", "بسته"};

/// Keeps the one state that both widgets show.
class StepLadder : public Component, public LoginListener {
public:
    StepAchievementClass state;

    void onProfileLoaded(const Json& profile) override {
        // FromJson keeps the old value for an absent key, so without this reset a new profile
        // could inherit values from the previous one.
        state = {};
        applyStepAchievement(profile["StepAchievement"]);
    }
};

StepAchievementClass& ladder() {
    return home().node().get<StepLadder>()->state;
}

}  // namespace

PERTASA_SCRIPT(StepLadder);
PERTASA_SCRIPT(StepAchievement);

void StepAchievementClass::FromJson(const Json& s) {
    type = s["type"].asString(type);
    step = s["step"].asInt(step);
    count = s["count"].asInt(count);
    openUnixTime = s["openUnixTime"].asInt(openUnixTime);
}

Json StepAchievementClass::ToJson() const {
    return Json::object({{"type", type}, {"step", step}, {"count", count}, {"openUnixTime", openUnixTime}});
}

void StepAchievementClass::InitFromJson(const Json& j) {
    FromJson(j);
    AllSteps.clear();
    // Another type leaves the table empty: current() is then null, nothing can be claimed and no
    // amount is drawn.
    if (type != "SPK") return;
    // Pushed in enum order so that a step's num equals its index, which current() and Draw rely
    // on.
    for (const int num : {kCoins, kTechniques, kCards, kBag}) {
        const prizes::SpikeStep& step = prizes::spikeLadder().at(num);
        AllSteps.push_back({num, step.target, prizes::forLevel(step.byLevel, userLevel())});
    }
}

const StepAchievementClassSteps* StepAchievementClass::current() const {
    return step >= 0 && step < std::ssize(AllSteps) ? &AllSteps.at(step) : nullptr;
}

void applyStepAchievement(const Json& state) {
    ladder().InitFromJson(state);
    home().MainMenu_StepAchievement->Draw();
    home().OstaniMenu_StepAchievement->Draw();
}

void claimLadderPrize(const bag_prize_Node& prize, Json body, const Component& owner,
                      std::function<void(const Json& reply)> onAccepted) {
    // The roll is made here, sent along with the request, and credited unchanged once the server
    // accepts it.
    BagContents contents = rollContents(prize);
    contents.itemType = "Reward";
    body.set("coin", prize.rW_Coin_UP)
        .set("actions", Json::arrayOf(contents.actions, &BagReward_Action::ToJson))
        .set("card", Json::arrayOf(contents.cards, &BagReward_Card::ToJson));
    requestWithOverlay("stepAchievementGift", body, owner,
                       [contents, onAccepted = std::move(onAccepted)](const Reply& reply) {
                           // A failed request stops here, so neither the ladder's state nor the
                           // user's goods change.
                           if (!reply.ok()) return showNetworkProblem();
                           onAccepted(Json::parse(reply.content));
                           const PrizeRows rows = contents.credit();
                           // Coins alone get the currency popup; a card or an action calls for the
                           // full list of rows.
                           if (contents.cards.empty() && contents.actions.empty())
                               return showCurrencyGift(contents.prize.rW_Coin_UP);
                           showPrizes(rows);
                       });
}

void StepAchievement::bind(Binder& b) {
    b.field("Pg", Pg);
    b.field("count_txt", count_txt);
    b.field("txt", txt);
    b.field("title", title);
    b.field("gif_Count", gif_Count);
    b.field("GifIco", GifIco);
    b.field("call", call_);
    b.field("prize", prize_);
    b.action("GetPrize", &StepAchievement::GetPrize);
}

void StepAchievement::Draw() {
    // A hidden widget skips the work, because onEnable draws it again when it appears.
    if (!node().isActiveInTree() || !Connector::ins->mainMenu) return;
    const StepAchievementClass& state = ladder();
    const int wait = state.openUnixTime - serverNow();
    waiting_ = wait > 0;
    Pg->setActive(!waiting_);
    txt->node().parent()->setActive(waiting_);
    // Past the last step the caption and amount stay on the bag: step 4 is shown as 3. The icons
    // below compare the unclamped step.
    const int shown = std::clamp<int>(state.step, kCoins, kBag);
    for (int i = 0; i < std::ssize(GifIco); ++i) GifIco.at(i)->setActive(i == state.step);
    title->setText(waiting_ ? "جایزه بعدی" : kCaptions.at(shown));
    if (!state.AllSteps.empty()) {
        // The bag step always reads as one bag, whatever its table amount.
        const int amount = shown == kBag ? 1 : state.AllSteps.at(shown).CoinPrize;
        gif_Count->setText(shown == kCoins ? ExtensionMethods::plus(amount) : ExtensionMethods::times(amount));
    }
    setCalling(!waiting_ && state.current() && state.count >= state.current()->target);
    if (!waiting_) return drawProgress();
    txt->setText(ExtensionMethods::IntToShortTime(wait));
    NotificationHndlr::Set_StepAchivment_Notif(wait);
}

void StepAchievement::drawProgress() {
    const StepAchievementClass& state = ladder();
    if (state.AllSteps.empty()) return;
    if (!state.current()) return count_txt->setText("END");
    const int target = state.current()->target;
    Pg->setValue(static_cast<float>(state.count) / static_cast<float>(target));
    count_txt->setText(fmt::format("{}/{}", std::clamp(state.count, 0, target), target));
}

void StepAchievement::setCalling(bool calling) {
    call_->setActive(calling);
    // Draw can run while the prize is pulsing. Killing the tween and resetting the scale keeps
    // pulses from piling up and the node from staying enlarged.
    killTweens(*prize_);
    prize_->localScale = Vec3(1);
    if (calling) tweenScale(*prize_, 1.18f, 0.4f).loops(Tween::kForever, Loop::Yoyo);
}

void StepAchievement::update() {
    if (!waiting_) return;
    const int wait = ladder().openUnixTime - serverNow();
    // Draw recomputes waiting_, which swaps the countdown for the progress bar and ends this
    // polling.
    if (wait <= 0) return Draw();
    txt->setText(ExtensionMethods::IntToShortTime(wait));
}

void StepAchievement::GetPrize() {
    const StepAchievementClassSteps* step = ladder().current();
    if (!step || ladder().count < step->target) return;
    // Captures nothing, so it does not depend on this widget when the reply arrives.
    const auto takeState = [](const Json& reply) { applyStepAchievement(reply["StepAchievement"]); };
    if (step->num == kBag) {
        return bags().OpenDirectBag(BagType::clock, userLevel(), 0, DirectBagType::StepAchivment, 0, takeState);
    }
    ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("Win:StepAchement:TakePrize{}", step->num));
    // Exactly one amount is set, chosen by the step's kind: num 0 fills the coins, 2 the cards and
    // 1 the technique uses.
    bag_prize_Node prize;
    (step->num == kCoins   ? prize.rW_Coin_UP
     : step->num == kCards ? prize.rW_maxCard_UP
                           : prize.rW_maxAction_UP) = step->CoinPrize;
    claimLadderPrize(prize, Json::object({{"Type", "StepAchievement"}}), *this, takeState);
}

}  // namespace pertasa
