/*
 * Shows one injured player with his healing price, and heals him after a payment in event cash or
 * after a video. init() must run first, as it supplies the card, the cost and the callbacks. A
 * payment goes from Click() through the confirmed "Buying" message to startBuy(), while a video
 * skips the payment; both end in action(), which calls the owner's heal callback.
 */
#include "game/tournaments/injury_row.h"

#include "game/tournaments/tournament_context.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(TM_Injury);

void TM_Injury::bind(Binder& b) {
    b.field("card", card);
    b.field("uiShowPrice", uiShowPrice);
    b.optionalField("adsBtn", adsBtn);
    b.optionalField("clock", clock);
    b.action("ClickAds", &TM_Injury::ClickAds);
    b.action("Heal", &TM_Injury::Click);
}

std::string TM_Injury::GetTextCurrency(CurrencyType type) {
    switch (type) {
        case CurrencyType::None: return "هیچ";
        case CurrencyType::Free: return "رایگان";
        case CurrencyType::Gem: return "الماس";
        case CurrencyType::Coin: return "سکه";
        case CurrencyType::eCash: return "پول رویداد";
        case CurrencyType::Energy: return "انرژی";
        case CurrencyType::Rial: return "تومان";
    }
    return "";
}

void TM_Injury::init(const player& plr, CurrencyToPay price, std::function<void()> heal, std::function<bool()> mayPay) {
    cost = price.Amount;
    currency_ = price.Currency;
    heal_ = std::move(heal);
    mayPay_ = std::move(mayPay);
    card->Init(plr, squad::CardKind::None, false);
    card->ChangeHealthing(true);
    uiShowPrice->Init(price);
    setActive(true);
}

const player& TM_Injury::patient() const {
    return *card->MyPlayer;
}

// The button and the clock exclude each other: with 3599 seconds left the video is offered, with
// 3600 the clock still shows.
void TM_Injury::CheckAdsBtn() {
    constexpr int kVideoSeconds = 3600;
    const bool offered = patient().Injury.lasttime - serverNow() < kVideoSeconds;
    show(adsBtn, offered);
    show(clock, !offered);
    if (offered) designEvent("AdsOffer:VNLInjury:Show");
}

void TM_Injury::ClickAds() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::injury, *this, [this] { action(); });
    designEvent("AdsOffer:VNLInjury:Click");
}

void TM_Injury::Click() {
    showMessage("Buying", "آیا مایل به رفع مصدومیت فوری هستید؟", MsgBoxType::question, this);
}

void TM_Injury::MsgCallback(const MsgResult& result) {
    if (result.Key == "Buying" && result.Result) startBuy();
    // The optional video button also tells which layout this row is in, and so which window to
    // come back to from buying event cash.
    if (result.Key == "Need" && result.Result) openEventCashWindow(adsBtn ? BackType::NationalTor : BackType::Home);
}

void TM_Injury::startBuy() {
    // The balance is tested first, so mayPay_ is not asked when event cash is short. Its refusal
    // shows the same message.
    if (user().eCash < cost || (mayPay_ && !mayPay_()))
        return showMessage("Need", GetTextCurrency(currency_) + " شما کم است", MsgBoxType::warning, this);
    // The server has the last word: it can still answer "need" after the local check has passed,
    // and then nothing is deducted and nobody is healed.
    request("Consume_eCash", Json::object({{"cost", cost}}), *this, [this](const std::string& answer) {
        if (answer == "need") return showMessage("Need", "ارز کم است", MsgBoxType::warning, this);
        topBar().addTimingeCash(-cost);
        analytics::resourceEvent(analytics::Flow::Sink, nameOf(currency_), static_cast<float>(cost), "VNL", "Reward");
        action();
    });
}

void TM_Injury::action() {
    designEvent("VNL:Myteam:InjuriAction");
    heal_();
    // The name is captured now, so the message 0.2 seconds later does not have to read the card
    // again.
    callAfter(0.2f, [this, name = patient().fr_name] {
        setActive(false);
        showMessage("upgem", fmt::format("مصدومیت  {0} برطرف شد", name), MsgBoxType::info, this);
    });
}

}  // namespace pertasa
