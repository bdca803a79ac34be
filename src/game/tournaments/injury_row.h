#pragma once

#include <functional>
#include <string>

#include "game/frame/message_box.h"
#include "game/squad/therapy.h"

namespace pertasa {

class Card_Player;

/// An injured player with his countdown, and the button that heals him for event cash.
/// The layout "TM_Injury" makes one, for a bed of the club's therapy or a row of the national team's doctor.
class TM_Injury : public Component, public MsgReceiver {
public:
    /// The currency's name in the row's messages; empty for a currency that has none.
    static std::string GetTextCurrency(CurrencyType type);

    void bind(Binder& b) override;
    /// `heal` changes the team that the player belongs to. `mayPay`, when given, can refuse the payment before it is
    /// made, as a lack of the currency.
    void init(const player& plr, CurrencyToPay price, std::function<void()> heal, std::function<bool()> mayPay = {});
    const player& patient() const;
    /// Offers a video in place of the payment, once less than an hour is left. Only the national team has this.
    void CheckAdsBtn();
    void Click();
    /// Heals him without a payment.
    void action();
    void MsgCallback(const MsgResult& result) override;

private:
    void startBuy();
    void ClickAds();

    Ref<Card_Player> card;
    Ref<UIShowPrice> uiShowPrice;
    Ref<Node> adsBtn, clock;
    int cost = 0;
    CurrencyType currency_ = CurrencyType::eCash;
    std::function<void()> heal_;
    std::function<bool()> mayPay_;
};

}  // namespace pertasa
