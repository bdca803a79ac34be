/*
 * Shows the account's data and the sound volume, and leads to registration, profile, password,
 * support and logout. Init reads the account afresh at each opening and remembers the mode of the
 * corner button, which Close puts back, so Init has to come before Close. Whether the user is a
 * guest decides which buttons appear and whether the profile form opens. Logging out goes through
 * a message box, whose answer comes back to MsgCallback.
 */
#include "game/menu/option.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/key_value_store.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "game/frame/back_button.h"
#include "game/frame/loading.h"
#include "game/frame/object_pooling.h"
#include "game/frame/rate_us.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/server/account_windows.h"

namespace pertasa {

PERTASA_SCRIPT(Option);

namespace {

constexpr std::string_view kVolumeKey = "sound_volume";
constexpr float kBeforeLink = 0.2f, kAfterLink = 0.1f;

const UlmoraUser& account() {
    return UlmoraBackEnd::Ins->CurrentUser;
}

// Works on bytes, so a letter of two UTF-8 bytes gives two escapes: "a b" becomes "a%20b", and "م"
// becomes "%D9%85". The unsigned char keeps bytes from 0x80 up from turning negative, and the
// range test keeps them away from isalnum, whose answer for them depends on the locale.
std::string percentEncoded(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        encoded +=
            byte < 0x80 && std::isalnum(byte) ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

}  // namespace

void Option::bind(Binder& b) {
    b.field("UserID", UserID);
    b.field("UserName", UserName);
    b.field("Email", Email);
    b.field("Ostan", Ostan);
    b.field("City", City);
    b.field("Sex", Sex);
    b.field("volume", sound);
    b.field("SubmittBtn", SubmittBtn);
    b.field("ChangePassBtn", ChangePassBtn);
    b.action("Init", &Option::Init);
    b.action("Close", &Option::Close);
    b.action("Set", &Option::Set);
    b.action("Sub", &Option::Sub);
    b.action("UpdateUsr", &Option::UpdateUsr);
    b.action("ShowUpdate", &Option::ShowUpdate);
    b.action("ExitAcount", &Option::ExitAcount);
    b.action("Support", &Option::Support);
    b.action("ChengePasswordWin", [] { ObjectPooling::ins->open("ChengePass"); });
    b.action("tel", [this] { startRoutine(LunchUrl(settings()["supportLink"].asString())); });
    b.action("OtherGame", [] { MarketConnector::OpenDeveloperWeb(); });
    b.action("Like", [] { RateUs::Ins->ShowLike(false); });
    b.action("abou", [] { ObjectPooling::ins->implant_AboutMe(); });
}

void Option::Init() {
    // Saved before the next line sets Home; after it, Close would restore Home and not the earlier
    // mode.
    modeBefore_ = menus::topBar().backBtn->MyType;
    menus::topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
    setActive(true);
    HandleSound();

    const UlmoraUser& user = account();
    UserID->setText(user.UserId);
    UserName->setText(user.Username);
    // An account without an address can hold the word "null" as text, which is shown as not
    // specified.
    Email->setText(user.Email == "null" ? "مشخص نشده" : user.Email);
    Ostan->setText(CityMainDB::ins->GetOstan(user.ostan));
    // A city is looked up within its province, so both numbers are needed.
    City->setText(CityMainDB::ins->GetCity(user.ostan, user.city));
    Sex->setText(CityMainDB::GetSex(user.sex));
    // Guests are offered registration, and registered users a change of password.
    SubmittBtn->setActive(user.Guest);
    ChangePassBtn->setActive(!user.Guest);
}

// Screens that open over the settings hide them without this, and set the mode of their own.
void Option::Close() {
    setActive(false);
    menus::topBar().backBtn->ChegeStatus(modeBefore_);
}

// Without a stored value the volume is 1. Sound and slider get the same number, so the slider
// shows what is heard.
void Option::HandleSound() {
    const float volume = store().getFloat(kVolumeKey, 1);
    audio().setVolume(volume);
    sound->setValue(volume);
}

void Option::Set() {
    audio().setVolume(sound->value());
    store().setFloat(kVolumeKey, sound->value());
}

// The labels are filled in Init alone, so closing here keeps the guest's data from staying on
// screen after the registration.
void Option::Sub() {
    ObjectPooling::ins->implant_registerWin();
    Close();
}

// A guest gets a warning instead of the form. The box has no receiver, so its answer leads to
// nothing.
void Option::UpdateUsr() {
    if (account().Guest) return showMessage("", "باید ابتدا ثبت نام کنید", MsgBoxType::warning, nullptr, false);
    ObjectPooling::ins->implant_UpdateUserWin();
}

void Option::ShowUpdate() {
    if (account().Guest) showMessage("", "ابتدا ثبت نام کنید", MsgBoxType::info, nullptr);
}

void Option::ExitAcount() {
    // The key comes back in the result, and MsgCallback compares it, so the two strings must stay
    // equal.
    ObjectPooling::ins->implant_msgctrl()->ShowMessageOkLeft("ExitAcount", "آیا مایل به خرج از اکانت هستید؟",
                                                             MsgBoxType::question, this, true);
}

void Option::MsgCallback(const MsgResult& result) {
    // Ignores the answers to other boxes, and a refusal.
    if (result.Key != "ExitAcount" || !result.Result) return;
    Authorization::INS->Exit();
    Close();
}

void Option::Support() {
    // Subject and body are encoded because a space, a line break or an "&" in them would break up
    // the mailto link.
    phone().openLink(fmt::format("mailto:{}?subject={}&body={}", settings()["supportAddress"].asString(),
                                 percentEncoded("Support UserID:" + account().UserId + "\n"),
                                 percentEncoded("مشکل خودتون رو اینجا بنویسید")));
}

// The url is taken by value: the routine pauses before it uses the text, and a reference to the
// caller's temporary would dangle by then. The overlay ends after 0.2 + 0.1 = 0.3 seconds, a
// little after the link has opened.
Routine Option::LunchUrl(std::string url) {
    menuLoading().StartLoading();
    // The back key can close this window, and so end this routine, under the overlay.
    world().callAfterReal(kBeforeLink + kAfterLink, endLoading);
    co_await seconds(kBeforeLink);
    phone().openLink(url);
}

}  // namespace pertasa
