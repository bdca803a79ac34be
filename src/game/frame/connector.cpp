/*
 * Moves the game between login, menu and match, and holds what those parts share. ActiveMainMenu
 * starts the menu after the login: it sets up the services, shows the menu and queues the opening
 * windows in windowTurns, which update advances so that they come one after another. Other methods
 * create the match screen on first use, set the rules and length of a match, pick the pack on
 * offer and reveal new cards in sequence. Much of this depends on the user's counters and the
 * remote configuration.
 */
#include "game/frame/connector.h"

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/pictures.h"
#include "engine/ui/input.h"
#include "game/frame/loading.h"
#include "game/frame/match_objects.h"
#include "game/frame/node_helpers.h"
#include "game/frame/notifications.h"
#include "game/frame/object_pooling.h"
#include "game/frame/sounds.h"
#include "game/match/difficulty.h"
#include "game/match/match_controller.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_sounds.h"
#include "game/menu/main_menu.h"
#include "game/menu/promote_banner.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/modes/friendly_mode.h"
#include "game/progress/legendary_road.h"
#include "game/progress/remote_prizes.h"
#include "game/progress/season_ctrl.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/rewards/instant_offer.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/shop/offer_system.h"
#include "game/shop/pack_icon.h"
#include "game/shop/time_gift.h"
#include "game/shop/wheel.h"

namespace pertasa {
namespace {

constexpr float kPauseBetweenReveals = 0.01f;

/// A pack with its icon on the main screen.
struct PackOffer {
    ShopSKU pack;
    // A pointer to a member lets the constant table name each icon before any MainMenu exists; it
    // is applied to the real menu in InitMainMenuPacksIco.
    Ref<StarterPackIco> MainMenu::*icon;
};

/// In the order in which they are offered.
constexpr PackOffer kPackOffers[] = {
    {ShopSKU::StarterBag, &MainMenu::starterPack_Ico}, {ShopSKU::MegaBag, &MainMenu::megaPack_Ico},
    {ShopSKU::GoldBag, &MainMenu::goldPack_Ico},       {ShopSKU::ChampionBag, &MainMenu::championPack_Ico},
    {ShopSKU::KingBag, &MainMenu::kingPack_Ico},
};

const UserMetaData& counters() {
    return Authorization::INS->user.userMetaData;
}

bool hasBought(const PackOffer& offer) {
    return Authorization::INS->user.IsBuyItem(nameOf(offer.pack));
}

/// Lets the next pack start an offer period of its own once the last one shown has been bought.
void DeleteOfferpackHistory() {
    const std::string lastShown = store().getString("LastStarterPackType");
    const auto isBoughtLastShown = [&](const PackOffer& offer) {
        return nameOf(offer.pack) == lastShown && hasBought(offer);
    };
    // Goes on only if the pack last shown is in the table and has been bought. An offer still
    // running keeps its start time.
    if (std::ranges::none_of(kPackOffers, isBoughtLastShown)) return;
    store().erase("startedPackTimeUnix");
    store().erase("LastStarterPackType");
}

void checkBanner(bool atStart) {
    // The lambdas run after this function has returned, so they hold atStart and opened by value.
    // The turn is reported as opened from inside the banner's callback, once the banner exists and
    // has been checked.
    Connector::ins->windowTurns.add([atStart](const WindowTurns::Opened& opened) {
        ObjectPooling::ins->implant_PromoteBanner([atStart, opened](PromoteBanner& banner) {
            banner.Check(atStart);
            opened(WindowTurns::whileShown(banner.node()));
        });
    });
}

MatchWinStatus configuredWinRule(std::string_view key) {
    const std::string rule = config().FindConfigString(key);
    if (rule == "Set") return MatchWinStatus::Set;
    // Any value other than "Set" or "Point" counts as a match on time.
    return rule == "Point" ? MatchWinStatus::Point : MatchWinStatus::Time;
}

}  // namespace

template <class Part>
void Connector::openInTurn(const Ref<Part>& part, void (Part::*open)()) {
    windowTurns.add([part, open](const WindowTurns::Opened& opened) {
        // Without an opening method the turn just lasts while the part is shown, which suits a
        // window that is already open.
        if (open) ((*part).*open)();
        opened(WindowTurns::whileShown(nodeOf(part)));
    });
}

void Connector::update() {
    windowTurns.advance();
    if (input().wasReleased(Key('r'))) ReconnectShaders();
}

void Connector::ReconnectShaders() {
    for (const auto& mesh : world().root().getAllInTree<Mesh>(Search::All)) {
        for (Material& material : mesh->materials()) {
            if (!material.picture) continue;
            // Materials are linked again by picture name. One whose name is no longer found keeps
            // the picture it has.
            if (const Picture* found = findPicture(material.picture->name)) material.picture = found;
        }
    }
}

void Connector::ActiveMainMenu() {
    LegendryRoad->init();
    // The road's pop-up opens at once; the other windows of the menu's start wait until it closes. A notice of the
    // login that still shows goes first, and the pop-up waits for it.
    const Ref<pertasa::LegendryRoadPopup> road = mainMenu->LegendryRoadPopup;
    // Only a pop-up that is already active while another window holds the turn is put off: it is
    // hidden here and opened by show() when its turn comes. In the other cases no opening method
    // is passed.
    const bool roadWaits = road->node().isActive() && windowTurns.busy();
    if (roadWaits) road->setActive(false);
    openInTurn<pertasa::LegendryRoadPopup>(road, roadWaits ? &pertasa::LegendryRoadPopup::show : nullptr);
    LocalDataCtrl::ins->cardLevelUpCtrl.Init();
    launcher().difficultyCtrl->Init();
    Authorization::INS->offerSystem->Init();
    mainMenu->CheckTestDevise();
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, Json::object({{"Count", counters().LoginCount}}),
                                          "Login");
    store().setInt("LastLoginUnix", serverNow());

    endLoading();
    MenuRoot->setActive(true);
    showSplash(false);
    prepareMenus();
    GoMenu();
    BackMusic->Active();
    mainMenu->friendlyMode->offPlace->init();
    trainMsg->Check();
    // The offers are queued after the road's pop-up, and the remote prize after the offers.
    showOffers();
    openInTurn(mainMenu->TakeRemotePrize, &TakeRemotePrize::check);
}

void Connector::prepareMenus() {
    mainMenu->topMenu->Init(TopMenuType::Main);
    mainMenu->seasonCtrl->init(false);
    mainMenu->timeGemGift->init_gift();
    NotificationHndlr::InitLunchNotification();
    trainMsg->Init();
}

void Connector::showOffers() {
    // A new team sees neither pack icons nor the banner at this start; BackToMain has no such
    // test.
    if (!Authorization::INS->newteam) {
        DrawOfferIco();
        checkBanner(true);
    }
    // Both tests are strict: the wheel waits for the second login and, with N onboarding matches,
    // for win N + 3.
    if (counters().LoginCount > 1 && counters().WinMatchCount > OnboaringMacthcount + 2) {
        windowTurns.add([this](const WindowTurns::Opened& opened) {
            // GoSpin runs first, and only then is the wheel's node read for the turn to follow.
            mainMenu->GoSpin(false);
            opened(WindowTurns::whileShown(nodeOf(mainMenu->spin)));
        });
    }
}

void Connector::showMenuRoot(bool login) {
    GamePlayRoot->setActive(false);
    hide(canvas_GamePlay);
    // For the login the root comes first; the menu's screens go on under it.
    if (login) MenuRoot->setActive(true);
    // Main menu and login exclude each other. Outside the login they are switched while the root
    // may still be hidden, and the root is activated last.
    mainMenu->setActive(!login);
    LoginRoot->setActive(login);
    MenuRoot->setActive(true);
}

void Connector::GoMenu() {
    // Puts the clock back to normal speed, in case it was changed before the menu opened.
    world().timeScale = 1;
    showMenuRoot(false);
    mainMenu->Init();
}

void Connector::GoLogin() {
    showMenuRoot(true);
}

void Connector::BackToMain() {
    hide(Arena);
    hide(MatchSoundCtrl::INS);
    showMenuRoot(false);
    BackMusic->Play();
    Authorization::INS->offerSystem->Init();
    checkBanner(false);
    DrawOfferIco();
}

void Connector::AsyncGo_Gmeplay(const std::function<void(bool)>& callback) {
    GamePlayRoot->setActive(true);
    // Once the match screen exists it is reused, and the callback runs before this method returns.
    // On the first call it runs only after the objects are created, so callers must not count on
    // either order.
    if (canvas_GamePlay) return callback(true);

    GamePlayObjectPooling::ins->implant_canvas_GamePlay([this, callback](Canvas_GamePlay& matchScreen) {
        canvas_GamePlay = matchScreen;
        matchScreen.ActiveJoystic(false);
        // The controller is tested apart from the screen, as it may already exist when the screen
        // does not.
        if (gamePlayCtrl) return callback(true);
        GamePlayObjectPooling::ins->implant_GamePlayRoot([this, callback](Node& root) {
            // The created root takes the place of the one activated above, and the controller is
            // looked up in it by name.
            GamePlayRoot = root;
            gamePlayCtrl = root.find("GamePlayCtrl")->get<GamePlayCtrl>();
            callback(true);
        });
    });
}

bool Connector::IsEndToturial() const {
    const OnBoardingType topic = trainMsg->ActiveTraingType;
    // The comparison is strict: with N onboarding matches, the tutorial ends at win N + 2 at the
    // earliest, and not while a level-up or bag lesson is active.
    return UlmoraBackEnd::Ins->IsSavePrefs && topic != OnBoardingType::LevelUp && topic != OnBoardingType::Bag &&
           counters().WinMatchCount > OnboaringMacthcount + 1;
}

int Connector::GetMachPoint(MatchType typ) const {
    // Asked before the win rule, so a day match uses its own number even when it is played by
    // sets.
    if (typ == MatchType::DayMatch) return config().FindConfigInt("DayMatchPoint", 7);
    if (GetMatchWinStatus(typ) == MatchWinStatus::Set) return config().FindConfigInt("SetPointV2", 7);
    // The first friendly matches after the onboarding grow towards the full length.
    const int wins = counters().WinMatchCount;
    // Wins 4, 5 and 6 give 6, 7 and 8 points; from the seventh win on the configured number
    // applies, 9 by default. Friendly matches played by sets have returned above.
    if (typ == MatchType::Friendly && wins >= 4 && wins <= 6) return wins + 2;
    return config().FindConfigInt("MatchPointV2", 9);
}

MatchWinStatus Connector::GetMatchWinStatus(MatchType type) const {
    switch (type) {
        case MatchType::National: return MatchWinStatus::Set;
        case MatchType::story: {
            // The rule of a story match follows the level the launcher currently holds, so that
            // level must be chosen before this is asked.
            const std::string& stepType = launcher().CurrentStoryLevelData.type;
            if (UlmoraBackEnd::Ins->DebugMode) logInfo("{}", stepType);
            return stepType == "set" ? MatchWinStatus::Set : MatchWinStatus::Time;
        }
        case MatchType::Friendly:
        case MatchType::Classic: return configuredWinRule("MatchWinStatus");
        case MatchType::DayMatch: return configuredWinRule("DayMatchWinStatus");
        default: return MatchWinStatus::Time;
    }
}

void Connector::DrawOfferIco() {
    // All icons are hidden first, so a pack bought since the last call loses its icon, and at most
    // one is set up again below.
    for (const auto& icon : mainMenu->NormalPack_Ico) hide(icon);
    mainMenu->SetOffAllPacksIco();
    // The margin is counted on top of the onboarding: with N onboarding matches and the default of
    // 3, packs appear from win N + 4.
    if (counters().WinMatchCount > config().FindConfigInt("StarterPackMinWin", 3) + OnboaringMacthcount) {
        DeleteOfferpackHistory();
        InitMainMenuPacksIco();
    }
    show(mainMenu->LeftButtons);
}

void Connector::InitMainMenuPacksIco() {
    // Takes the first pack in table order that is not bought. With StarterBag and GoldBag bought,
    // that is MegaBag; with all five bought, no icon is set up.
    const auto next = std::ranges::find_if_not(kPackOffers, hasBought);
    if (next != std::end(kPackOffers)) (*mainMenu.*next->icon)->InitV2();
}

void Connector::ShowNewPlayersVisual(PlayerList playerS) {
    // A new list replaces one still being revealed and starts again from its first card.
    playerSCache = std::move(playerS);
    WatchedPlayerList = 0;
    PlayNextVisualCard();
}

void Connector::PlayNextVisualCard() {
    for (; WatchedPlayerList < playerSCache.size(); ++WatchedPlayerList) {
        const player& card = *playerSCache.at(WatchedPlayerList);
        // Only super stars are revealed; other cards are skipped. The index stays on the opened
        // card until WatchedNewPlayerVisual moves it on. With super stars at 1 and 3 of four
        // cards, the first call opens 1, the next goes from 2 to 3, and the last ends at 4.
        if (card.Type == CardType::SuperStar) return mainMenu->OpenNewCardVisual(card.id);
    }
}

void Connector::WatchedNewPlayerVisual() {
    // Does nothing when no reveal is under way, so the index cannot run past the end of the list
    // here.
    if (WatchedPlayerList >= playerSCache.size()) return;
    callAfter(kPauseBetweenReveals, [this] {
        ++WatchedPlayerList;
        PlayNextVisualCard();
    });
}

void Connector::PlaySound(const std::string& s) {
    soundObject->Play(s);
}

void Connector::ChengeTeam(const std::string& teamId) {
    // Outside the test mode the call has no effect; within it the user's team is replaced by the
    // local one with this id.
    if (UlmoraBackEnd::Ins->TestMode)
        Authorization::INS->user.MyTeam = LocalDataCtrl::ins->localTeam.LocalTeamToTeam(teamId);
}

}  // namespace pertasa
