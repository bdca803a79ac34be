/*
 * Works out today's step of the login ladder from the stored state and claims its gift from the
 * server. FromJson sets level, shows or hides the window and redraws each tile; TakeReward sends
 * that level with its gift. The window closes and the coins are added only after a good reply.
 */
#include "game/progress/daily_login.h"

#include "engine/core/prize_tables.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/frame/message_box.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"

namespace pertasa {

PERTASA_SCRIPT(DayLoginNode);
PERTASA_SCRIPT(DailyLogin);

namespace {

constexpr const auto& kGifts = prizes::kDailyLogin;
constexpr int kDays = kGifts.size();
constexpr int kSecondsPerDay = 86400;

}  // namespace

void DayLoginNode::bind(Binder& b) {
    b.value("MyDay", MyDay);
    b.field("reached", reached_);
    b.field("Lock", Lock);
    b.field("Tik", Tik);
    b.field("Gemtxt", Gemtxt);
    b.field("Daytxt", Daytxt);
}

void DayLoginNode::Draw(int curday, int g) {
    reached_->setActive(MyDay <= curday);
    Tik->setActive(MyDay < curday);
    Lock->setActive(MyDay > curday);
    Gemtxt->setNumber(g);
    Daytxt->setNumber(MyDay);
}

void DailyLogin::bind(Binder& b) {
    b.field("MyNodeDay", MyNodeDay);
    b.action("TakeReward", &DailyLogin::TakeReward);
}

void DailyLogin::FromJson(const Json& state) {
    const int last = std::clamp(state["level"].asInt(), 1, kDays);
    const int daysSince = serverNow() / kSecondsPerDay - state["lastunix"].asInt() / kSecondsPerDay;
    const bool known = state.has("level");
    // Days are whole days of server time, not spans of 24 hours: seconds 86399 and 86400 are one
    // day apart. One day on moves up a step, and the last step wraps to 1.
    level = !known || daysSince > 1 ? 1 : daysSince == 1 ? last % kDays + 1 : last;
    setActive(!known || daysSince > 0 || !state["takereward"].asBool());
    for (int i = 0; i < kDays; ++i) MyNodeDay.at(i)->Draw(level, kGifts.at(i));
}

void DailyLogin::TakeReward() {
    // level counts from 1, the gift table from 0.
    const int gift = kGifts.at(level - 1);
    const Json body = Json::object({{"level", level}, {"gift", gift}});
    menus::requestWithOverlay("DailyLogin_TakeReward", body, *this, [this, gift](const Reply& reply) {
        if (!reply.ok()) return showNetworkProblem("GetData", nullptr, false);
        setActive(false);
        menus::topBar().addTimingCoin(gift);
    });
}

}  // namespace pertasa
