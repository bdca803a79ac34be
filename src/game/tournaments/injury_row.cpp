#include "game/tournaments/injury_row.h"

#include <fmt/core.h>

#include "engine/device/phone.h"
#include "game/shop/shop_menu.h"
#include "game/squad/squad_context.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(TM_Injury);

void TM_Injury::bind(Binder& b) {
    b.field("card", card);
    b.field("uiShowPrice", uiShowPrice);
    b.action("Heal", &TM_Injury::Click);
}

void TM_Injury::init(const player& plr, CurrencyToPay price, std::function<void()> heal) {
    cost = price.Amount;
    heal_ = std::move(heal);
    card->Init(plr, CardKind::None, false);
    card->ChangeHealthing(true);
    uiShowPrice->Init(price);
    setActive(true);
}

const player& TM_Injury::patient() const {
    return *card->MyPlayer;
}

void TM_Injury::Click() {
    showMessage("Buying", "آیا مایل به رفع مصدومیت فوری هستید؟", MsgBoxType::question, this);
}

void TM_Injury::MsgCallback(const MsgResult& result) {
    if (result.Key == "Buying" && result.Result) startBuy();
    if (result.Key == "Need" && result.Result) Connector::ins->shopMenu->GoEcash();
}

void TM_Injury::startBuy() {
    if (user().eCash < cost) return showMessage("Need", "پول رویداد شما کم است", MsgBoxType::warning, this);
    request("Consume_eCash", Json::object({{"cost", cost}}), *this, [this](const std::string& answer) {
        if (answer == "need") return showMessage("Need", "ارز کم است", MsgBoxType::warning, this);
        topBar().addTimingeCash(-cost);
        analytics::resourceEvent(analytics::Flow::Sink, "eCash", static_cast<float>(cost), "VNL", "Reward");
        action();
    });
}

void TM_Injury::action() {
    ABTestHndlr::ins->SendAllTest_DesignEvent("VNL:Myteam:InjuriAction");
    heal_();
    callAfter(0.2f, [this, name = patient().fr_name] {
        setActive(false);
        showMessage("upgem", fmt::format("مصدومیت  {0} برطرف شد", name), MsgBoxType::info, this);
    });
}

}  // namespace pertasa
