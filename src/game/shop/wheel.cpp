/*
 * Lets the player turn a wheel once the stored time for it has come. Click starts turn, which
 * draws the prize and rolls the disc to it; End reports it to the server, and onReported pays it
 * out or asks for a retry. InMove is true along that whole chain and refuses a second tap as well
 * as closing. The prize waits in lastPrize_ for the answer, so a failed report can be sent again
 * unchanged. The server gives the next time, and showCountdown makes the button and the clock
 * follow it.
 */
#include "game/shop/wheel.h"

#include "engine/audio/audio.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/extension_methods.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/notifications.h"
#include "game/frame/object_pooling.h"
#include "game/frame/sounds.h"
#include "game/frame/window_animation.h"
#include "game/menu/free_coin.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/modes/story.h"
#include "game/records/lists.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(Spin);

namespace {

using enum BagGiftType;

// Both the weight of one slot and the upper limit of the draw in turn, so the two stay equal.
constexpr float kGreatestWeight = 25.031f;
// Fifteen slots, 24 degrees apart, fill the circle. Their order is that of slots_ in the layout,
// and the angle is also the id sent to the server.
constexpr Spin::SpinPrize AllPrize[] = {
    {0, Coin, 100, 3.755f},    {24, eCash, 10, 20.024f},         {48, Coin, 10000, 0},      {72, Coin, 20, 17.521f},
    {96, Gem, 20, 0.501f},     {120, eCash, 100, 1.252f},        {144, Energy, 20, 1.252f}, {168, Gem, 10, 7.509f},
    {192, Coin, 500, 0},       {216, Coin, 50, kGreatestWeight}, {240, Gem, 5, 0.125f},     {264, eCash, 1000, 0},
    {288, Coin, 1000, 0.501f}, {312, Energy, 2, 22.528f},        {336, Gem, 200, 0.003f}};

/// The disc stops this many degrees past a slot's angle.
constexpr int kStopOffset = 4;
constexpr int kFewestTurns = 5, kMostTurns = 8;
/// In degrees a second.
constexpr float kEndSpeed = 50, kExtraSpeed = 800;
// A day. Used only when the server answers "early"; after a paid turn the time comes from its
// reply.
constexpr int kSecondsBetweenTurns = 86400;

}  // namespace

// Walks the slots from the greatest weight down and takes the first that the draw reaches. A draw
// of 10 passes 25.031, 22.528, 20.024 and 17.521 and stops at 7.509: 10 gems, at 168 degrees. A
// draw below every weight gets the slot with the greatest one.
Spin::SpinPrize Spin::prizeFor(float draw) {
    std::vector<SpinPrize> byWeight(std::begin(AllPrize), std::end(AllPrize));
    exchangeSort(byWeight, [](const SpinPrize& a, const SpinPrize& b) { return a.Persent > b.Persent; });
    const auto won = std::ranges::find_if(byWeight, [draw](const SpinPrize& slot) { return slot.Persent <= draw; });
    return won == byWeight.end() ? byWeight.front() : *won;
}

void Spin::bind(Binder& b) {
    b.field("Disc", Disc);
    b.field("slots", slots_);
    b.field("SilverArrow", SilverArrow);
    b.field("spinButton", spinButton_);
    b.field("countdown", countdown_);
    b.field("NextTimeTxt", NextTimeTxt);
    b.field("GemPartical", GemPartical);
    b.field("CoinPartical", CoinPartical);
    b.field("TpPartical", TpPartical);
    b.field("Partical", Partical);
    b.field("frameSound", frameSound_);
    b.field("discSound", discSound_);
    b.field("prizeSound", prizeSound_);
    b.action("Click", &Spin::Click);
    // A turning wheel stays until it stops; otherwise it shrinks away as every window does.
    b.action("Back", [this] {
        if (!InMove) node().get<UiWindowsEnableAnimation>()->StartCloseAnim();
    });
}

void Spin::onCreate() {
    for (std::size_t i = 0; const SpinPrize& prize : AllPrize) {
        Node& slot = *slots_.at(i++);
        // Turned back by the angle at which the disc will stop, so the two cancel out for the
        // winner: the slot at 168 gets -172 here, and the disc stops at about 172.
        slot.setLocalEulerAngles({0, 0, -(prize.Angel + kStopOffset)});
        slot.getInTree<Image>()->setPicture("currency/" + nameOf(prize.Type));
        slot.getInTree<Label>()->setText(ExtensionMethods::ToSymbolic(prize.Value));
    }
}

void Spin::Init(bool /*WithClick*/, bool /*ssBuy*/) {
    node().moveToFront();
    for (const auto& effect : {GemPartical, CoinPartical, TpPartical}) hide(effect);
    InMove = false;
    setActive(true);
    show(SilverArrow);
    if (!TrainMsg::CheckIsTrainComplete(OnBoardingType::Spine)) Connector::ins->trainMsg->Handle_Spine_Tr();
    showCountdown();
}

int Spin::Gettoend() const {
    return user().timeSpainlast - serverNow();
}

void Spin::showCountdown() {
    isendtime = Gettoend() <= 0;
    show(countdown_, !isendtime);
    spinButton_->setInteractable(isendtime);
    NextTimeTxt->setText(ExtensionMethods::IntToShortTime(Gettoend()));
}

void Spin::update() {
    // The call that finds the time over sets isendtime, and with that the countdown rests.
    if (!isendtime) showCountdown();
}

void Spin::onDisable() {
    hide(Partical);
}

void Spin::Close() {
    if (!InMove) setActive(false);
}

void Spin::Click() {
    if (!InMove && Gettoend() <= 0) startRoutine(turn());
}

Routine Spin::turn() {
    Connector::ins->BackMusic->Pause();
    hide(SilverArrow);
    InMove = true;
    frameSound_->play();
    discSound_->play();

    const SpinPrize prize = prizeFor(rng().range(0.0f, kGreatestWeight));
    // Whole turns do not change where the disc stops. Five of them to the slot at 168 make 168 +
    // 1800 + 4 = 1972 degrees.
    const auto target = static_cast<float>(prize.Angel + 360 * rng().range(kFewestTurns, kMostTurns + 1) + kStopOffset);
    for (float F = 0; F < target;) {
        const float left = 1 - F / target;
        // Starts at 850 degrees a second and falls towards 50 at the target. Without kEndSpeed the
        // steps would shrink with the distance left, and F might never reach the target.
        F += deltaTime() * (left * kExtraSpeed + kEndSpeed);
        discSound_->setVolume(0.5f + 0.5f * left);
        Disc->setLocalEulerAngles(Vec3(0, 0, F));
        co_await nextFrame();
    }
    End(prize);
}

// Also runs for a retry, with the same prize: nothing is drawn again, but the report is sent anew.
void Spin::End(const SpinPrize& prize) {
    lastPrize_ = prize;
    Connector::ins->BackMusic->Play();
    frameSound_->stop();
    discSound_->stop();
    if (prize.Type != eCash)
        prizeSound_->clip = findClip(prize.Type == Gem ? "gem" : prize.Type == Coin ? "coins" : "prize");
    prizeSound_->play();

    const Json body = Json::object({{"id", prize.Angel}, {"freeSpin", true}, {"typ", 2}});
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("openSpin", body, this,
                                                   [this](const Reply& reply) { onReported(reply); });
}

void Spin::onReported(const Reply& reply) {
    endLoading();
    const bool isEarly = reply.content == "early";
    if (!reply.ok() || (!isEarly && !reply.json().isObject())) {
        // InMove stays true here, so the wheel can be neither closed nor turned until a repeated
        // report gets through.
        return showMessage("Retry", "جایزه شما ذخیره نشد", MsgBoxType::warning, this, false);
    }
    if (isEarly) {
        user().timeSpainlast = serverNow() + kSecondsBetweenTurns;
        showMessage("", " شما جایزه گردونه خود را گرفته اید ", MsgBoxType::warning, nullptr, false);
    } else {
        receive(reply.json());
    }
    showCountdown();
    if (const auto window = ObjectPooling::ins->lastOpened("Free_Coin")) window->get<FreeCoin>()->InitSpineGift();
    startRoutine(celebrate(isEarly ? 3 : 0));
    home().CheckFreeCoinNeedAlarm();
    InMove = false;
}

// Gems, coins and event cash are paid by the amount of the drawn slot; energy and the next time
// come from the reply.
void Spin::receive(const Json& reply) {
    const auto [angle, kind, amount, weight] = lastPrize_;
    show(kind == Gem ? GemPartical : kind == BagGiftType::Energy ? TpPartical : CoinPartical);
    switch (kind) {
        case Gem: topBar().addTimingGem(amount); break;
        case Coin: topBar().addTimingCoin(amount); break;
        case eCash: topBar().addTimingeCash(amount); break;
        default: home().storymode->applyEnergy(reply["energy"]);
    }
    if (kind != BagGiftType::Energy) {
        analytics::resourceEvent(analytics::Flow::Source, nameOf(kind), static_cast<float>(amount), "Reward", "Reward");
    }
    user().timeSpainlast = reply["timeSpainlast"].asInt();
    NotificationHndlr::InitLunchNotification();
}

Routine Spin::celebrate(float delay) {
    if (delay > 0) co_await seconds(delay);
    show(Partical);
    co_await seconds(1.5f);
    // Puts the wheel back as at its opening: the arrow returns and the prize effects go.
    Init();
    co_await seconds(2);
    hide(Partical);
}

void Spin::MsgCallback(const MsgResult& result) {
    if (result.Key == "Retry") End(lastPrize_);
}

}  // namespace pertasa
