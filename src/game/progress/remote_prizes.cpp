/*
 * Shows the waiting prizes one at a time. check() picks the first claimable one, click() claims it
 * from the server and opens its bag, and the bag's callback calls check() again until none is left
 * and the panel stays hidden.
 */
#include "game/progress/remote_prizes.h"

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/rewards/bag_system.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(TakeRemotePrize);

void TakeRemotePrize::bind(Binder& b) {
    b.field("title", title);
    b.field("desc", desc);
    b.field("bag", bag);
    b.field("championCup", championCup);
    b.action("click", &TakeRemotePrize::click);
}

void TakeRemotePrize::check() {
    setActive(false);
    // The panel has no way out but the claim, so a prize that cannot be claimed must not show.
    const auto claimable = [](const RemotePrize& waiting) { return parseEnum<BagType>(waiting.bag).has_value(); };
    const auto first = std::ranges::find_if(user().remote_prize, claimable);
    if (first != user().remote_prize.end()) Show(*first);
}

void TakeRemotePrize::Show(const RemotePrize& shown) {
    prize = shown;
    const bool daily = prize.type == RemotePrizeType::day_top, weekly = prize.type == RemotePrizeType::week_top;
    // The data holds the place as text: "1" gets the champion's wording, while "3" is put into the
    // sentence as it is.
    const bool champion = prize.data == "1";
    title->setText(daily ? "لیگ روزانه" : weekly ? "لیگ هفتگی" : "جایزه");
    desc->setText(champion ? "تبریک شما قهرمان شدید" : "تبریک شما نفر " + prize.data + " شدید");
    bag->setPicture(ResourceCtrl::GetBag(prize.bag));
    championCup->setPicture(ResourceCtrl::GetCups(daily ? CupsType::DailyTop : CupsType::WeeklyTop));
    // The cup appears just for first place on the day's or week's board, so the weekly picture set
    // for other types stays unseen.
    championCup->setActive(champion && (daily || weekly));
    setActive(true);
}

void TakeRemotePrize::click() {
    const Json body = Json::object({{"id", prize.id}});
    // The prize is copied into the handler, because the member changes with the next Show(). After
    // a failed reply it remains in the list and on the panel.
    requestWithOverlay("take_remote_prize", body, *this, [this, taken = prize](const Reply& reply) {
        if (!reply.ok()) return;
        std::erase_if(user().remote_prize, [&](const RemotePrize& waiting) { return waiting.id == taken.id; });
        // value() relies on check() having let through only bags that parse.
        bags().OpenDirectBag(parseEnum<BagType>(taken.bag).value(), userLevel(), 0, DirectBagType::Remote, 0,
                             whileAlive([this](const Json&) { check(); }));
    });
}

}  // namespace pertasa
