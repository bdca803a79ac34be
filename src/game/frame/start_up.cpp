// The hub's way from the splash to the login panel or the profile load.

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "game/frame/connector.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/sounds.h"
#include "game/menu/main_menu.h"
#include "game/menu/train_msg.h"
#include "game/modes/h2h.h"
#include "game/progress/legendary_road.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/shop/offer_system.h"
#include "game/shop/shop_menu.h"
#include "game/squad/therapy.h"

namespace pertasa {
namespace {

constexpr int kMarketDimension = 1;
constexpr float kFirstPause = 0.5f;
constexpr float kStepPause = 0.1f;
constexpr float kRestartPause = 2;

template <class T>
Ref<T> firstInScene() {
    return world().root().getInTree<T>(Search::All);
}

}  // namespace

PERTASA_SCRIPT(Connector);

void Connector::bind(Binder& b) {
    b.field("SplashCanvas", SplashCanvas);
    b.field("SplashImage", SplashImage);
    b.field("CCC", CCC);
    b.field("toolTips", toolTips);
    b.field("progress", progressBar_);
    b.field("jingle", jingle_);
    b.field("soundObject", soundObject);
    b.action("PlaySound", &Connector::PlaySound);
    b.action("ChengeTeam", &Connector::ChengeTeam);
}

void Connector::onStart() {
    std::vector<std::string> markets;
    for (const auto market : enumValues<UlmoraBackEnd::Market>()) markets.push_back(nameOf(market));
    // The market names are registered before the launch routine starts analytics.
    analytics::allowDimensionValues(kMarketDimension, markets);
    StartLunchGame(true);
}

// With Create the menu scene and the standing windows are made first. Without it they are taken as
// present, and the splash is only shown again for two seconds. Both ways then meet at the account
// check.
void Connector::StartLunchGame(bool Create) {
    startRoutine(StartForCreateAcount(Create));
}

Routine Connector::StartForCreateAcount(bool Create) {
    co_await seconds(kFirstPause);
    if (Create) {
        co_await loadMenuScene();
        co_await makeStandingWindows();
    } else {
        showSplash(true);
        co_await seconds(kRestartPause);
        showSplash(false);
    }
    SplashCanvas->moveToFront();
    endLoading();

    const auto& account = UlmoraBackEnd::Ins->CurrentUser;
    // Without a login the panel takes over and the routine ends here, with analytics started under
    // no user id. Otherwise the id is set before analytics starts, and the profile load comes
    // last.
    if (!account.islogin) {
        GoLogin();
        co_return analytics::start();
    }
    analytics::setUserId(account.UserId);
    analytics::start();
    // The menus need the coach and the overlay, whenever they come.
    while (!trainMsg || !loading) co_await nextFrame();
    Authorization::INS->get_user_profile(true);
}

// The callbacks only write two fields, which the loop polls once a frame. It ends on the loaded
// flag, not on a percentage, so a bar that stands still doesn't end the wait.
Routine Connector::loadMenuScene() {
    showProgress(10);
    toolTips->setText(ToolTip::Ins->GetOne());
    world().loadScene("MenuScene", whileAlive([this](float done) { menuSceneProgress_ = done; }),
                      whileAlive([this](Node&) { menuSceneLoaded_ = true; }));
    while (!menuSceneLoaded_) {
        // The load fills the bar from 10 to 60: half done gives 0.5 * 50 + 10 = 35. The steps of
        // makeStandingWindows take it on from 70.
        const int percent = roundToInt(menuSceneProgress_ * 50 + 10);
        CCC->setText(fmt::format(" Loading {} %", percent));
        progressBar_->setValue(static_cast<float>(percent));
        co_await nextFrame();
    }
    co_await seconds(kStepPause);
    // The roots are looked up only now that the scene has loaded.
    findRoots();
}

// Each window is handed over through a callback, which may come later than the step that asked for
// it. The percentages therefore mark steps begun, not windows received, and StartForCreateAcount
// still waits for the coach and the overlay before it loads the profile.
Routine Connector::makeStandingWindows() {
    ObjectPooling& factory = *ObjectPooling::ins;
    factory.implant_trainMsg([this](TrainMsg& coach) {
        trainMsg = coach;
        hide(coach.Msg);
    });
    showProgress(70);
    co_await seconds(kStepPause);

    factory.implant_BackMusic([this](SoundCtrl& music) { BackMusic = music; });
    co_await seconds(kStepPause);

    showProgress(80);
    factory.implant_loading([this](Loading& overlay) {
        loading = overlay;
        overlay.node().moveToFront();
    });
    co_await seconds(kStepPause);

    showProgress(90);
    // No callback is needed, since RateUs puts itself in Ins when it is created.
    factory.implant_RateUs({});
    co_await seconds(kStepPause);

    showProgress(100);
    jingle_->play();
    // Needs MenuRoot, which findRoots set at the end of loadMenuScene.
    findMenus();
    SplashImage->moveToFront();
    co_await seconds(kStepPause);
}

void Connector::findRoots() {
    PublicRoot = world().find("PublicRoot");
    MenuRoot = world().find("MenuRoot/MenuRoot");
    // Searched below MenuRoot, so that one has to be found first.
    LoginRoot = MenuRoot->find("Login");
    GamePlayRoot = world().find("GamePlayRoot");
    therapyCTRL = firstInScene<TherapyCTRL>();
}

void Connector::findMenus() {
    mainMenu = MenuRoot->find("Menu")->get<MainMenu>();
    shopMenu = mainMenu->node().find("Shop")->get<ShopMenu>();
    bag_Reward_System = firstInScene<Bag_Reward_System>();
    LegendryRoad = firstInScene<pertasa::LegendryRoad>();
    // Authorization gets these two before StartForCreateAcount asks it for the profile.
    Authorization::INS->offerSystem = firstInScene<OfferSystem>();
    Authorization::INS->h2hobj = firstInScene<H2H>();
}

void Connector::showProgress(int percent) {
    CCC->setText(fmt::format(" Loading  {}%", percent));
    progressBar_->setValue(static_cast<float>(percent));
}

void Connector::showSplash(bool on) {
    SplashCanvas->setActive(on);
    SplashImage->setActive(on);
}

}  // namespace pertasa
