// Logging in and out.

#include "game/server/authorization.h"

#include "engine/audio/audio.h"
#include "engine/core/key_value_store.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/text_input.h"
#include "game/frame/connector.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/menu/train_msg.h"
#include "game/records/ab_tests.h"
#include "game/server/account_forms.h"
#include "game/server/account_windows.h"
#include "game/server/backend_client.h"
#include "game/server/realtime_client.h"

namespace pertasa {

PERTASA_SCRIPT(Authorization);

namespace {

constexpr int kUnauthorised = 401;
constexpr float kWatchInterval = 4;
/// An account that has played before skips the offers for beginners.
constexpr int kFirstOffer = 0, kVeteransOffer = 7;

/// The two inputs of the login panel.
class LoginPanel : public Component {
public:
    void bind(Binder& b) override {
        b.field("LoginUsername", LoginUsername);
        b.field("LoginPassword", LoginPassword);
        b.action("Login", [this] { Authorization::INS->Login(LoginUsername->text(), LoginPassword->text()); });
        b.action("Recover",
                 [] { ObjectPooling::ins->implant_recoverPass([](RecoverPass& window) { window.Init(); }); });
    }

private:
    void onDisable() override { LoginPassword->setText(""); }

    Ref<TextInput> LoginUsername, LoginPassword;
};

PERTASA_SCRIPT(LoginPanel);

void resetOffers(int firstIndex) {
    store().erase("YuungPlayerOffer");
    store().erase("LocalOffer");
    store().setInt("DirectOfferPlayerListIndex", firstIndex);
}

void skipBeginnersTopics() {
    for (const auto topic :
         {OnBoardingType::Subution, OnBoardingType::freeGem, OnBoardingType::Spine, OnBoardingType::ostani}) {
        Connector::ins->trainMsg->SetComplate(topic);
    }
}

}  // namespace

void Authorization::bind(Binder& b) {
    b.action("LoginAsGuest", &Authorization::LoginAsGuest);
}

void Authorization::onCreate() {
    INS = this;
    audio().setVolume(store().getFloat("sound_volume", 1));
}

void Authorization::update() {
    server.setElapsed(truncateToInt(world().realTime()) - sincstartupdelay);
}

void Authorization::LoginAsGuest() {
    const UlmoraUser& account = UlmoraBackEnd::Ins->CurrentUser;
    if (!account.islogin) {
        ABTestHndlr::ins->SendAllTest_OnboardingEvent("1-Start");
        Connector::ins->trainMsg->Rest();
        menuLoading().StartLoading();
        UlmoraUser::LoginAsGuestInBackground(this, [this](const Reply& reply) { onGuestLogin(reply); });
    } else if (account.Guest) {
        menuLoading().StartLoading();
        Connector::ins->GoMenu();
        get_user_profile(true);
    }
}

void Authorization::onGuestLogin(const Reply& reply) {
    if (!reply.ok()) {
        endLoading();
        const bool tooSoon = reply.json()["status"].asString() == "exist";
        return tooSoon ? showWarning("با این گوشی اکانت ساخته شده است\nتا 24 ساعت دیگه نمیشه اکانت جدید ساخت")
                       : showNetworkProblem();
    }
    resetOffers(kFirstOffer);
    analytics::setUserId(UlmoraBackEnd::Ins->CurrentUser.UserId);
    get_user_profile(true);
}

void Authorization::Login(const std::string& username, const std::string& password) {
    if (username.empty() || password.empty()) return showWarning(kIncompleteForm);
    loginWith(username, password, "retryLoginForBacktory", [this] {
        Connector::ins->trainMsg->SetComplate(OnBoardingType::LevelUp);
        store().setInt("DirectOfferPlayerListIndex", kVeteransOffer);
        get_user_profile(true);
    });
}

void Authorization::LoginWithData(const std::string& username, const std::string& password, bool ForRecover) {
    loginWith(username, password, ForRecover ? "retry" : "retryLoginForBacktory", [this, ForRecover] {
        Connector::ins->GoMenu();
        get_user_profile(true);
        resetOffers(kVeteransOffer);
        std::error_code absent;
        if (!ForRecover) std::filesystem::remove(phone().dataFolder() / "Backtory.setting", absent);
    });
}

void Authorization::loginWith(const std::string& username, const std::string& password, std::string retryKey,
                              std::function<void()> onSuccess) {
    menuLoading().StartLoading();
    const UlmoraUser typed{.Username = username, .Password = password};
    typed.LoginInBackground(
        this, [this, retryKey = std::move(retryKey), onSuccess = std::move(onSuccess)](const Reply& reply) {
            if (reply.ok()) {
                skipBeginnersTopics();
                return onSuccess();
            }
            endLoading();
            reply.status == kUnauthorised ? showWarning(localized("MSG_login_baduserlogin"))
                                          : showNetworkProblem(retryKey, this);
        });
}

void Authorization::accountChanged() {
    const bool hasWonEnough = user.userMetaData.WinMatchCount >= Connector::ins->OnboaringMacthcount + 2;
    show(SubmitBtn, UlmoraBackEnd::Ins->CurrentUser.Guest && hasWonEnough);
    ObjectPooling::ins->redraw("option");
}

void Authorization::Exit() {
    UlmoraBackEnd::Ins->LogoutInBackground();
}

void Authorization::MsgCallback(const MsgResult& res) {
    if (res.Key == "GetData") get_user_profile(true);
    if (res.Key == "GetFirstPlayer") GetFirstPlayer();
    if (res.Key == "AddPoint") EndMath(EndMath_LastMatchType, EndMath_point);
    if (res.Key == "endClassicTrnment") endClassicTrnment(EndMath_LastMatchType, EndMath_point, last_ChanedPlayer);
}

Routine Authorization::watchConnection() {
    const Ref<Node> NoInernet = instantiate("NoInernet", *Connector::ins->MenuRoot);
    for (;;) {
        NoInernet->setActive(!UlmoraRealTimeClient::ins->IsConnect);
        NoInernet->moveToFront();
        co_await seconds(kWatchInterval);
    }
}

}  // namespace pertasa
