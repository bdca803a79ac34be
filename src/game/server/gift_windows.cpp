/*
 * Handles the windows for gift codes, for naming an inviter and for turning old points into gems,
 * and shares the user's own invitation. The windows work alike: input is checked on the device,
 * the loading overlay goes up, a server function is called with the window as owner, and the reply
 * handler takes the overlay down before anything else. Rewards go to the top bar, reached through
 * Connector, so the main menu must exist by then. Authorization holds the used gift codes and the
 * points that these windows read and change.
 */
#include "game/server/gift_windows.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/text_input.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/notifications.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/records/ab_tests.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(applayGiftCode);
PERTASA_SCRIPT(InputUserName);
PERTASA_SCRIPT(ConverTpToGem);

namespace {

// Shown both when the device already knows the code and when the server answers "Exist".
constexpr std::string_view kCodeUsed = "شما قبلا از این کد استفاده کرده اید";
constexpr int kPointsPerGem = 15, kFewestGemsForPoints = 5;

TopMenu& topBar() {
    return *Connector::ins->mainMenu->topMenu;
}

}  // namespace

void applayGiftCode::bind(Binder& b) {
    b.field("code", code);
    b.action("Check", &applayGiftCode::Check);
}

void applayGiftCode::Check() {
    const std::string sent = code->text();
    // Codes redeemed before are refused without a request. The comparison is exact, so another
    // spelling of the same code still goes to the server.
    if (std::ranges::count(Authorization::INS->user.GiftCode, sent) > 0) return showWarning(kCodeUsed);
    menuLoading().StartLoading();
    // `sent` is captured by value, so the code that gets recorded is the one that was sent, even
    // if the field has changed since.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("applayGiftCode", Json::object({{"GiftId", sent}}), this,
                                                   [this, sent](const Reply& reply) { onRedeemed(sent, reply); });
}

void applayGiftCode::onRedeemed(const std::string& sent, const Reply& reply) {
    endLoading();
    // The refusals come as bare words and not as objects, so they must be tested before the object
    // check below, which would report them as network trouble.
    if (reply.ok() && reply.content == "NotValid") return showWarning("این کد جایزه معتبر نیست");
    if (reply.ok() && reply.content == "Exist") return showWarning(kCodeUsed);
    const Json gift = reply.json();
    if (!reply.ok() || !gift.isObject()) return showNetworkProblem();

    // Recorded before the rewards are given out, so that Check() refuses the same code from now
    // on.
    Authorization::INS->user.GiftCode.push_back(sent);
    if (gift.has("coin")) {
        topBar().addTimingCoin(gift["coin"].asInt());
        showNotice(fmt::format("تبریک، {} سکه به شما اضافه شد", gift["coin"].asInt()));
    }
    // Not an else: a gift may hold coins and gems, and then both are added and announced.
    if (gift.has("gem")) {
        topBar().addTimingGem(gift["gem"].asInt());
        showNotice(fmt::format("تبریک، {} یاقوت به شما اضافه شد", gift["gem"].asInt()));
    }
    Close();
}

void InputUserName::bind(Binder& b) {
    b.field("F", F);
    b.action("Check", &InputUserName::Check);
}

void InputUserName::Check() {
    const std::string inviter = F->text();
    // An empty name and the user's own are refused before the overlay goes up, since only onNamed
    // takes it down.
    if (inviter.empty()) return showWarning("لطفا نام کاربری را وارد کنید");
    if (inviter == UlmoraBackEnd::Ins->CurrentUser.Username) return showWarning("نام کاربری خودتان را وارد نکنید");
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("invitefriend", Json::object({{"targetUserId", inviter}}), this,
                                                   [this, inviter](const Reply& reply) { onNamed(inviter, reply); });
}

void InputUserName::onNamed(const std::string& inviter, const Reply& reply) {
    endLoading();
    if (!reply.ok()) return showNetworkProblem();
    // These two refusals leave the window open for another name. An answer without "coin" warns as
    // well, but closes the window.
    if (reply.content == "usernotFound") return showWarning("این نام کاربری وجود ندارد.");
    if (reply.content == "OneDevice") return showWarning("هر دو کاربر روی یک گوشی هستند");

    const Json result = reply.json();
    if (result.has("coin")) {
        topBar().Setcoin(result["coin"].asInt());
        showNotice("تبریک شما 100 سکه جایزه گرفتید");
        // The inviter is told by a push message only if the server knows a push id for them; the
        // reward here doesn't depend on it.
        if (const std::string pushId = result["onesignal_userid"].asString(); !pushId.empty()) {
            NotificationHndlr::SendNotifToUser(pushId, "", "یک دوست با کد دعوت شما وارد بازی شد و جایزه شما اضافه شد");
        }
        UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, Json::object({{"friend_id", inviter}}),
                                              "Invitefriend:Loggined");
    } else {
        showWarning("مشکلی وجود دارد");
    }
    Close();
}

// Runs after a finished invitation as well as on a plain close, so either way the onboarding step
// is reported and the welcome follows.
void InputUserName::Close() {
    ABTestHndlr::ins->SendAllTest_OnboardingEvent("3-Invite_Close");
    destroyNode();
    Connector::ins->trainMsg->HelloAndWelcome();
}

void invitefriend::shareinvitefriend() {
    using Market = UlmoraBackEnd::Market;
    const UlmoraBackEnd& client = *UlmoraBackEnd::Ins;
    const Authorization& login = *Authorization::INS;
    // A guest is invited by by the shareId, unless that holds the text "null"; in that case, and
    // for a user who isn't a guest, the username serves as the code.
    const bool sharesId = client.CurrentUser.Guest && login.user.shareId != "null";
    // A market other than Bazaar and Myket, such as Zarinpal, gets the Google link; the banner
    // below falls back to the Bazaar picture instead.
    const std::string& link = client.mymarket == Market::Bazaar  ? login.server.CafeShortLink
                              : client.mymarket == Market::Myket ? login.server.MyketShortLink
                                                                 : login.server.GoogleShortLink;
    const std::string text = fmt::format(
        "سلام👋\nمن دارم پرتاسا بازی میکنم\nبهت پیشنهاد میکنم این بازی باحالو از دست ندی😍\n"
        "با کد دعوت {} وارد بازی شو تا جفتمون جایزه بگیریم💎\nدانلود رایگان:{}",
        sharesId ? login.user.shareId : client.CurrentUser.Username, link);
    const Picture* banner =
        findPicture(client.mymarket == Market::Myket ? "server/BannerMyket" : "server/BannerBazzar");
    // Without a banner picture the text is still shared, with no image data.
    phone().share(text, banner ? banner->load().encodePng() : "");
}

void ConverTpToGem::bind(Binder& b) {
    b.field("tp_txt", tp_txt);
    b.field("gem_txt", gem_txt);
    b.action("action", &ConverTpToGem::action);
}

void ConverTpToGem::init() {
    tp_txt->setNumber(Authorization::INS->PrevTp);
    // Whole division with a floor: 200 points show 13 gems, while 60 points would give 4 and so
    // show 5. This is for display; the request in action() sends no amount, and the balance comes
    // from the reply.
    gem_txt->setNumber(std::max(kFewestGemsForPoints, Authorization::INS->PrevTp / kPointsPerGem));
}

void ConverTpToGem::action() {
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("ConverTpToGem", {}, this, [this](const Reply& reply) {
        endLoading();
        // On failure the points and the window stay as they are, so the button can be pressed
        // again.
        if (!reply.ok() || !reply.json().has("gem")) return;
        // Cleared on success, so the same points aren't offered again before the next profile
        // load.
        Authorization::INS->PrevTp = 0;
        topBar().SetGem(reply.json()["gem"].asInt());
        Close();
    });
}

}  // namespace pertasa
