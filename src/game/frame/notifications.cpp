/*
 * Turns the state of the game into reminders that the device shows later. A setter takes a delay
 * in seconds, or gets one by subtracting serverNow() from a server time, and hands it with a text
 * to replace or schedule, which pass it to the Notifications service under the id of its Kind. The
 * class keeps no state of its own, so a setter can be called again when its data changes.
 * SendNotifToUser stands apart: it pushes a message to a given user id.
 */
#include "game/frame/notifications.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "game/frame/connector.h"
#include "game/menu/main_menu.h"
#include "game/modes/story.h"
#include "game/records/draws.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

constexpr int kHour = 3600;
constexpr const char* kGameTitle = "پرتاسا";
constexpr const char* kPlayersAreReady = "بازیکنات آماده رقابتن،همین الان برگرد به بازی";
constexpr const char* kEnoughRest = "استراحت بسته قهرمان, وقتشه اسپک  آتیشی بزنی";
constexpr const char* kCompeteNow = "همین الان رقابت کن و جایزه بگیر";

// The fixed part of a reminder. Cancelling and scheduling go by the id alone, so two purposes must
// not share one.
struct Kind {
    int id;
    /// It is scheduled only with more seconds than this to go.
    int leastDelay;
    const char* title;
};

/// Only ever cancelled: an older reminder of the same purpose.
constexpr Kind kAwayOld{0, 0, kGameTitle};
constexpr Kind kAwayHours{1, 0, kGameTitle};
constexpr Kind kAwayOneDay{2, 0, kGameTitle};
constexpr Kind kAwayTwoDays{3, 0, kGameTitle};
// The delay has to exceed the limit: at 120 seconds nothing is scheduled, at 121 it is.
constexpr Kind kFullEnergy{4, 120, "بازی استانی"};
constexpr Kind kUpgrade{5, 60, "ارتقا بازیکن"};
constexpr Kind kWheel{9, 60, "گردونه شانس"};
constexpr Kind kBag{10, 180, kGameTitle};
constexpr Kind kInvite{12, 0, "دعوت دوستان"};
constexpr Kind kLadder{13, 120, kGameTitle};
constexpr Kind kNationalMatch{15, 60, " تورنومنت ملی "};
constexpr Kind kBagNotStarted{6, 0, "فراموشی بسته"};
constexpr Kind kRegister{7, 0, "ثبت نام"};
constexpr Kind kFreeCoin{14, 30, kGameTitle};
constexpr Kind kAgent{16, 0, " فروش بازیکن "};

void cancel(const Kind& kind) {
    service<Notifications>().cancel(kind.id);
}

/// One that is nearly due leaves a pending one of its kind alone.
void schedule(const Kind& kind, int delay, std::string text) {
    // Even a leastDelay of 0 drops a delay of zero or less, as when the awaited time has already
    // passed.
    if (delay > kind.leastDelay) service<Notifications>().schedule(kind.id, delay, kind.title, std::move(text));
}

// Cancels first, whatever the delay, so a delay that is too short leaves nothing of this kind
// pending. With schedule alone the older reminder would stay.
void replace(const Kind& kind, int delay, std::string text) {
    cancel(kind);
    schedule(kind, delay, std::move(text));
}

// The caller has formatted the line before DebugMode is looked at.
void debugLine(std::string_view line) {
    if (UlmoraBackEnd::Ins->DebugMode) logInfo("{}", line);
}

}  // namespace

// Reads the menu, the user and the bag system through their instances, so these must be set up
// before it is called.
void NotificationHndlr::InitLunchNotification() {
    Hndl_NoActiveUser();
    Set_FullEnergy_Notif();
    Set_UpdatePlayer_Notif();
    Set_Spain_Notif();
    Set_OpenBag_Notif();
}

// Each call moves the three to 6, 24 and 48 hours from now, so they come due only if it is not
// called again in that time.
void NotificationHndlr::Hndl_NoActiveUser() {
    cancel(kAwayOld);
    replace(kAwayHours, 6 * kHour, kPlayersAreReady);
    replace(kAwayOneDay, 24 * kHour, kEnoughRest);
    replace(kAwayTwoDays, 48 * kHour, drawOne<std::string>({kCompeteNow, kPlayersAreReady, kEnoughRest}));
}

void NotificationHndlr::Set_FullEnergy_Notif() {
    const int toFull = Connector::ins->mainMenu->storymode->secondsToFullEnergy();
    schedule(kFullEnergy, toFull, "انرژی بازی استانی پر شده , همین الان بازی کن");
}

// The cancel comes before the lookup, so the reminder also goes away when the team has no card
// with the id InUpgrateID.
void NotificationHndlr::Set_UpdatePlayer_Notif() {
    cancel(kUpgrade);
    const profile& user = Authorization::INS->user;
    if (const PlayerPtr card = user.MyTeam.findPlayer(user.InUpgrateID)) {
        // An end at 5000 with the server at 4700 gives a delay of 300 seconds.
        schedule(kUpgrade, user.EndupgrateTime - serverNow(),
                 fmt::format(" تبریک {}  به سطح {} ارتقا پیدا کرد", card->fr_name, card->nextLevel()));
    }
}

// When timeSpainlast is past or at most 60 seconds ahead, the old reminder goes and no new one is
// set.
void NotificationHndlr::Set_Spain_Notif() {
    replace(kWheel, Authorization::INS->user.timeSpainlast - serverNow(),
            "گردونه شانس آماده شده , رایگان بچرخون و جایزه بگیر");
}

void NotificationHndlr::Set_OpenBag_Notif() {
    cancel(kBag);
    // The cancel above runs even when this list is empty, so no reminder is left once no timer
    // runs.
    for (const int endUnix : Connector::ins->bag_Reward_System->runningTimers()) {
        debugLine(fmt::format("Notif: Set_OpenBag_Notif :{}", endUnix - serverNow()));
        schedule(kBag, endUnix - serverNow(), "بسته جایزه آماده است،همین الان بیا تو بازی");
    }
}

void NotificationHndlr::Set_Referal_Notif() {
    replace(kInvite, 24 * kHour, "ممنون از حمایتت : دوستت رو به بازی دعوت کن و جایزه بگیر");
}

void NotificationHndlr::Set_StepAchivment_Notif(int toend) {
    replace(kLadder, toend, "جایزه اسپک جدید فعال شد");
}

// Here x is a point in time and not a delay, hence the subtraction.
void NotificationHndlr::Set_National_Notif(int x) {
    replace(kNationalMatch, x - serverNow(), "دور بعد بازی ملی آغاز شد ");
}

void NotificationHndlr::Set_NotStartBag_Notif() {
    replace(kBagNotStarted, 12 * kHour, "یادت رفته بسته را برای شروع شدن ضربه بزنی , برگرد و انجامش بده");
}

void NotificationHndlr::Set_RegisterAlarm_Notif() {
    replace(kRegister, 6 * kHour, "شما کاربر خوب بازی ما هستید , ثبت نام کنید تا جایزه بگیرید");
}

// There is no cancel first, so a toend of 30 or less changes nothing.
void NotificationHndlr::Set_FreeCoin_Notif(int toend) {
    schedule(kFreeCoin, toend, "میتونی برای جایزه ویدیو ای به بازی برگردی");
}

void NotificationHndlr::SetSellAgentNotification(int time) {
    replace(kAgent, time, "نتیجه مذاکرات ایجنت باشگاه مشخص شد، همین الان بیا تو بازی");
}

void NotificationHndlr::SendNotifToUser(std::string_view userPusheId, std::string_view title,
                                        std::string_view content) {
    debugLine(fmt::format("SendSimpleNotifToUser-Start,{}", userPusheId));
    // This has no Kind, so neither a least delay nor a cancel applies to it.
    service<Notifications>().push(userPusheId, title, content);
    debugLine("SendSimpleNotifToUser-End");
}

}  // namespace pertasa
