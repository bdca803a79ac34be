/*
 * Makes the menu's windows from layouts named by a key. A call to open looks the key up in the
 * placement table and asks for the layout. When it arrives, the callback records it in
 * lastOpened_, sets whether it is active, puts it in its layer and then runs the caller's own
 * callback, often the window's "Init" action. Message boxes and the search window are made
 * synchronously instead. The later methods add rules of their own, such as the onboarding gate or
 * reusing a window that is still closing.
 */
#include "game/frame/object_pooling.h"

#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/frame/window_animation.h"
#include "game/match/match_screen.h"
#include "game/menu/down_menu.h"
#include "game/menu/main_menu.h"
#include "game/menu/message_system.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/records/lists.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

enum class Parent { MenuRoot, MainMenu };
/// Urgent windows have a canvas of their own above the menu and its banners; the ban window lies above even those.
enum class Layer { Top, UnderTopBar, FurtherUnderTopBar, UnderBottomBar, Urgent, AboveAll };

// The defaults are also the answer for a key without a row, so a window needs a row only when it
// differs from them.
struct Placement {
    std::string_view key;
    Parent parent = Parent::MenuRoot;
    Layer layer = Layer::Top;
};

/// The windows that do not simply go on top of the menu root.
constexpr Placement kPlacements[] = {
    {"BanObj", Parent::MenuRoot, Layer::AboveAll},
    {"lastVersionCtrl", Parent::MenuRoot, Layer::Urgent},
    {"MenuArrange", Parent::MainMenu, Layer::UnderBottomBar},
    {"CreateNationalTor", Parent::MainMenu, Layer::Top},
    {"doubleGemAds", Parent::MainMenu, Layer::Top},
    {"Infoffer", Parent::MainMenu, Layer::Top},
    {"InfOfferrandom", Parent::MainMenu, Layer::Top},
    {"LeaderBoard", Parent::MainMenu, Layer::Top},
    {"OtherTeamProfile", Parent::MainMenu, Layer::Top},
    {"ShowPlayer", Parent::MainMenu, Layer::Top},
    {"FirstSelectPlayer", Parent::MainMenu, Layer::UnderTopBar},
    {"InfGameRole", Parent::MainMenu, Layer::UnderTopBar},
    {"InfGameRoleSrvMatch", Parent::MainMenu, Layer::UnderTopBar},
    {"InfInjuri", Parent::MainMenu, Layer::UnderTopBar},
    {"InfSkill", Parent::MainMenu, Layer::UnderTopBar},
    {"InfSprite", Parent::MainMenu, Layer::UnderTopBar},
    {"NationalTorResult", Parent::MainMenu, Layer::UnderTopBar},
    {"OfferPackWin", Parent::MainMenu, Layer::UnderTopBar},
    {"PreMatch_ChangePlayer", Parent::MainMenu, Layer::UnderTopBar},
    {"option", Parent::MainMenu, Layer::FurtherUnderTopBar},
    {"Profile", Parent::MainMenu, Layer::FurtherUnderTopBar},
    {"InfTournoment", Parent::MenuRoot, Layer::UnderTopBar},
    {"ShowPlayerAbit", Parent::MenuRoot, Layer::UnderTopBar},
    {"inputUserName", Parent::MenuRoot, Layer::FurtherUnderTopBar},
};

/// Every other window is switched on when it arrives.
constexpr std::string_view kArrivesOff[] = {"loading", "PromoteBanner"};
// For these, open leaves the active state as the layout has it. This list is asked first, so a key
// in both lists would not be switched off.
constexpr std::string_view kArrivesAsLoaded[] = {
    "Bag_inf", "gitWin",     "InfTournoment", "NewSeasionWin", "Offer_Popup", "PreMatch_ChangePlayer",
    "RateUs",  "Seasionwin", "ShowPrize",     "ShowRank",      "trainMsg",    "UpdateUser"};

constexpr float kTipSeconds = 1;
/// Above every other canvas of the game.
constexpr int kUrgentOrder = 900;
/// Above even the urgent messages.
constexpr int kBanOrder = kUrgentOrder + 1;

Placement placementOf(std::string_view key) {
    const auto found = std::ranges::find(kPlacements, key, &Placement::key);
    return found == std::end(kPlacements) ? Placement{} : *found;
}

// The bar layers work by order among siblings, the urgent ones by a canvas order. With the top bar
// at index 5, UnderTopBar gives the window index 5 and FurtherUnderTopBar 4. UnderBottomBar gives
// one less than the bottom bar's index.
void place(Node& window, Layer layer) {
    if (layer == Layer::Top) return;
    if (layer == Layer::Urgent || layer == Layer::AboveAll) {
        window.add<Canvas>().order = layer == Layer::Urgent ? kUrgentOrder : kBanOrder;
        return;
    }
    // The main menu is needed only from here on. The layers handled above return first and do
    // without it.
    const MainMenu& menu = *Connector::ins->mainMenu;
    const Node& bar = layer == Layer::UnderBottomBar ? menu.down_Menu->node() : menu.topMenu->node();
    window.setSiblingIndex(bar.siblingIndex() - (layer == Layer::UnderTopBar ? 0 : 1));
}

// Finds the action by name, so the factory need not know the window's class. Only the first script
// that has an "Init" is run, without arguments.
bool tryInit(Node& window) {
    for (const auto& script : window.components()) {
        if (const auto init = Binder::findAction(*script, "Init")) {
            init({});
            return true;
        }
    }
    return false;
}

// For windows that must have an "Init". Where it is optional, tryInit is called directly and its
// result ignored.
void runInit(Node& window) {
    if (!tryInit(window)) logError("{} has no action \"Init\"", window.path());
}

/// Leaves on only that one of the children, named by number, which is asked for.
void showPage(const Node& window, const std::string& folder, int first, int last, int wanted) {
    // A child must exist for every number from first to last, since the result of find is
    // dereferenced. A wanted number outside that range switches all of them off.
    for (int page = first; page <= last; ++page) window.find(folder + std::to_string(page))->setActive(page == wanted);
}

/// Puts the inbox and the top bar's list away, which would lie over a new window.
void clearTheWay() {
    // Needs the main menu and its top bar, while an empty messageSystem is passed over by hide.
    const MainMenu& menu = *Connector::ins->mainMenu;
    hide(menu.messageSystem);
    menu.topMenu->ChengeDirectNavigateMenu(false);
}

}  // namespace

PERTASA_SCRIPT(ObjectPooling);

// The strings are the names under which these methods are found, so they have to stay the same
// when a method is renamed.
void ObjectPooling::bind(Binder& b) {
    b.action("implant_option", &ObjectPooling::implant_option);
    b.action("implant_Free_Coin", &ObjectPooling::implant_Free_Coin);
    b.action("implant_registerWin", &ObjectPooling::implant_registerWin);
    b.action("implant_UpdateUserWin", &ObjectPooling::implant_UpdateUserWin);
    b.action("init_leaderBoardMenu", &ObjectPooling::init_leaderBoardMenu);
    b.action("implant_AboutMe", &ObjectPooling::implant_AboutMe);
    b.action("implant_applayGiftCode", &ObjectPooling::implant_applayGiftCode);
    b.action("implant_InfSkill", &ObjectPooling::implant_InfSkill);
}

// The parent is taken at the time of the call, the rest happens on arrival. With a row for the
// main menu, that menu must already exist; otherwise MenuRoot must.
void ObjectPooling::open(const std::string& key, std::function<void(Node&)> onArrived) {
    const Placement placement = placementOf(key);
    Node& parent = placement.parent == Parent::MainMenu ? Connector::ins->mainMenu->node() : *Connector::ins->MenuRoot;
    // The callback uses this object's members, so whileAlive guards it against the factory being
    // gone by then.
    instantiateLater(key, parent, whileAlive([this, key, placement, onArrived = std::move(onArrived)](Node& window) {
                         // Recorded before onArrived runs, so that the callback can already find
                         // the window through lastOpened. A second window under the same key takes
                         // over the entry, but the first is not destroyed here.
                         lastOpened_[key] = window;
                         // So "loading" is switched off, "option" is switched on, and "ShowRank"
                         // is left alone.
                         if (!holds(kArrivesAsLoaded, key)) window.setActive(!holds(kArrivesOff, key));
                         place(window, placement.layer);
                         if (onArrived) onArrived(window);
                     }));
}

// A window that is hidden, destroyed or was never opened is skipped without a message.
void ObjectPooling::redraw(std::string_view key) const {
    if (const Ref<Node> window = lastOpened(key); window && window->isActiveInTree()) runInit(*window);
}

Ref<Node> ObjectPooling::lastOpened(std::string_view key) const {
    const auto found = lastOpened_.find(key);
    // A node that is marked for destruction counts as gone although it still exists, so a caller
    // never gets a window that is about to vanish.
    return found != lastOpened_.end() && found->second && !found->second->isDoomed() ? found->second : Ref<Node>();
}

// Message boxes bypass open, so they have no placement and lastOpened does not know them.
Ref<MsgCtrl> ObjectPooling::implant_msgctrl() {
    return instantiate<MsgCtrl>("msgctrl", *Connector::ins->MenuRoot);
}

Ref<MsgCtrl> ObjectPooling::implant_msgctrlToFirstCanvas() {
    // While the splash canvas is active the box goes there, so MenuRoot is not touched. The splash
    // node itself must still exist, active or not.
    const Ref<Node> splash = Connector::ins->SplashCanvas;
    Ref<MsgCtrl> box = splash->isActive() ? instantiate<MsgCtrl>("msgctrl", *splash) : implant_msgctrl();
    box->node().add<Canvas>().order = kUrgentOrder;
    return box;
}

Ref<MsgCtrl> ObjectPooling::implant_Gameplay_msgctrl() {
    return instantiate<MsgCtrl>("msgctrl", Connector::ins->canvas_GamePlay->node());
}

// Made at once, because the caller needs the window as a return value. If the last one is
// destroyed or doomed, a new one takes its entry.
Node& ObjectPooling::searchWindow() {
    const std::string key = "onlineSeacrh";
    if (!lastOpened(key)) lastOpened_[key] = instantiate(key, *Connector::ins->MenuRoot);
    return *lastOpened(key);
}

void ObjectPooling::implant_TipAutoHide(std::string txt) {
    open("TipAutoHide", [this, txt = std::move(txt)](Node& toast) {
        // Removes the tip before this one on arrival, so that two texts do not lie over each
        // other.
        destroy(last_TipAutoHide);
        last_TipAutoHide = toast;
        toast.getInTree<Label>()->setText(txt);
        // The timer keeps its own reference and not the member. If a second tip arrives half a
        // second after the first, the first timer must not take the second tip down early.
        callAfter(kTipSeconds, [shown = last_TipAutoHide] { destroy(shown); });
    });
}

// Any step other than the bag and the level-up gets the text of the default case.
void ObjectPooling::implant_TipAutoHide() {
    switch (Connector::ins->trainMsg->ActiveTraingType) {
        case OnBoardingType::Bag: return implant_TipAutoHide("بسته و باز کن");
        case OnBoardingType::LevelUp: return implant_TipAutoHide("به بخش بازیکنان من برو");
        default: return implant_TipAutoHide("ابتدا بازی تدارکاتی را تمام کنید");
    }
}

bool ObjectPooling::passesOnboardingGate() {
    if (Connector::ins->IsEndToturial()) return true;
    implant_TipAutoHide();
    return false;
}

void ObjectPooling::implant_option() {
    if (!passesOnboardingGate()) return;
    if (const Ref<Node> last = lastOpened("option"); isShown(last)) {
        // Asked for again while they shrink away, they stay.
        const auto animation = last->get<UiWindowsEnableAnimation>();
        // Settings that are fully open stay as they are, so a repeated tap neither rebuilds them
        // nor clears the inbox.
        if (!animation || !animation->isClosing()) return;
        clearTheWay();
        animation->reopen();
        return;
    }
    // Closing only hides the settings, so the last ones are still there.
    destroy(lastOpened("option"));
    // Only settings that have arrived refuse new ones.
    clearTheWay();
    // The new settings arrive later, so the old ones had to be destroyed above before lastOpened
    // gets overwritten with the new window.
    open("option", runInit);
}

void ObjectPooling::implant_Free_Coin() {
    if (passesOnboardingGate()) open("Free_Coin", runInit);
}

void ObjectPooling::implant_registerWin() {
    // Only a guest can register. Others get a warning, and no window is opened.
    if (!UlmoraBackEnd::Ins->CurrentUser.Guest) {
        return implant_msgctrl()->ShowMessage("", "شما  قبلا ثبت نام کرده اید", MsgBoxType::warning, this, true);
    }
    // The settings and the inbox are put away only when the window has arrived, so they stay
    // visible while it loads.
    open("Register", [this](Node& window) {
        runInit(window);
        hide(lastOpened("option"));
        clearTheWay();
    });
}

void ObjectPooling::implant_UpdateUserWin() {
    open("UpdateUser", runInit);
}

void ObjectPooling::init_leaderBoardMenu() {
    if (passesOnboardingGate()) open("LeaderBoard", runInit);
}

// The pages are children "0" to "2" of the window itself. The end callback runs last, when the
// page is already chosen, and may be empty.
void ObjectPooling::implant_InfTournoment(int x, std::function<void()> end) {
    open("InfTournoment", [x, end = std::move(end)](Node& window) {
        tryInit(window);
        showPage(window, "", 0, 2, x);
        if (end) end();
    });
}

// The pages are "windows/1" and "windows/2", and no "Init" is run.
void ObjectPooling::implant_InfSkill(int x) {
    open("InfSkill", [x](Node& window) { showPage(window, "windows/", 1, 2, x); });
}

}  // namespace pertasa
