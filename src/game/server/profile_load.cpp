// The two-step load that every login ends in: the remote configuration, and then the profile.

#include "engine/device/phone.h"
#include "game/frame/connector.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/records/ab_tests.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/records/segments.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/server/gift_windows.h"
#include "game/server/leaderboard_client.h"
#include "game/server/login_listener.h"
#include "game/server/realtime_client.h"

namespace pertasa {

namespace {

// Sent with both the configuration and the profile request.
constexpr int kProtocolVersion = 2;
constexpr int kMarketDimension = 1;

MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

// For the first login only: called at each login, it would count the same starting coins and gems
// again.
void reportStartingWealth(const profile& user) {
    analytics::resourceEvent(analytics::Flow::Source, "Coin", static_cast<float>(user.coin), "Reward", "Defult");
    analytics::resourceEvent(analytics::Flow::Source, "Gem", static_cast<float>(user.gem), "Reward", "Defult");
}

// Searched anew at each stage of the load, so a listener that came into the scenes since the last
// stage is told too.
std::vector<Ref<LoginListener>> listeners() {
    return world().root().getAllInTree<LoginListener>(Search::All);
}

/// A user with no entry has 0 points and the rank -1.
void readStanding(const UlmoraLeaderBoardResponse& response, int& score, int& rank) {
    score = response.AllRank.empty() ? 0 : response.AllRank.front().score;
    rank = response.AllRank.empty() ? -1 : response.AllRank.front().rank;
}

}  // namespace

// Starts the whole load from the configuration on; migrate() comes back here too. The flag has no
// effect.
void Authorization::get_user_profile(bool) {
    startRoutine(loadWhenTablesAreReady());
}

// Looks once a frame whether the local tables are loaded, so the game keeps running meanwhile and
// no request goes out before they are.
Routine Authorization::loadWhenTablesAreReady() {
    while (!LocalDataCtrl::ins->isLoaded()) co_await nextFrame();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("get_RemoteConfig", Json::object({{"version", kProtocolVersion}}),
                                                   this, [this](const Reply& reply) { onRemoteConfig(reply); });
}

// Takes the overlay down and puts up a message with the key "GetData", whose answer comes to this
// object. Used for a failed configuration, profile or migration alike.
void Authorization::offerReload() {
    endLoading();
    ObjectPooling::ins->implant_msgctrlToFirstCanvas()->ShowMessage("GetData", localized("MSG_networkproblem"),
                                                                    MsgBoxType::warning, this, false);
}

void Authorization::onRemoteConfig(const Reply& reply) {
    const Json document = reply.json();
    // An empty object counts as a failure too: going on would replace the configuration with
    // nothing.
    if (!reply.ok() || !document.isObject() || document.empty()) return offerReload();
    config().SetConfig(document);
    // After SetConfig, so that listeners already find the new values in config().
    for (const auto& listener : listeners()) listener->onConfigLoaded();

    Json body = Json::object({{"onesignal_userid", ""}, {"version", kProtocolVersion}});
    // The key is left out altogether when the device has no known serial, rather than sent empty.
    if (!UlmoraBackEnd::Ins->DeviceSN.empty()) body.set("deviceSn", UlmoraBackEnd::Ins->DeviceSN);
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("get_user_profile", body, this, [this](const Reply& answer) {
        // A good status isn't enough: a reply that carries only a "status", such as a refused
        // token, has no profile object and goes to onProfileRefused.
        answer.ok() && answer.json()["profile"].isObject() ? onProfile(answer) : onProfileRefused(answer);
    });
}

void Authorization::onProfileRefused(const Reply& reply) {
    refuseProfile(reply);
    user.CheckArrangeAndPlayer();
}

void Authorization::refuseProfile(const Reply& reply) {
    // Only a refused token leads to the login screen; other failures may pass, so they offer
    // another try.
    if (reply.json()["status"].asString() != "invalid token") return offerReload();
    // Asking again would be refused again. The stored login stays until a new one replaces it, and for a guest the
    // guest button tries it again.
    endLoading();
    // Set here as well as in onProfile, so the first load also counts as complete when it ends at
    // the login screen. The reload offer leaves it as it was.
    FirstLoadComplite = true;
    UlmoraRealTimeClient::ins->DisConnect();
    Connector::ins->GoLogin();
}

// Takes the load from the reply to the open menu. The order matters: server data comes before the
// profile, the profile before the listeners and the team, and the menu opens near the end. The
// steps before migrate() run again when the load is repeated after a migration.
void Authorization::onProfile(const Reply& reply) {
    const Json json = reply.json();
    menu().implatNeed();
    analytics::setDimension(kMarketDimension, nameOf(UlmoraBackEnd::Ins->mymarket));
    UlmoraRealTimeClient::ins->SetUserID();
    FirstLoadComplite = true;

    sincstartupdelay = truncateToInt(world().realTime());
    server.init_with_json(json["serverdata"]);
    server.weekday = json["weekday"].asInt();
    // Before the profile, which may own some of these cards.
    server.ApplayServerPlayerToAllPlayer();
    user.init_with_json(json["profile"]);
    // An account not yet migrated stops here, before listeners, notices and menus see the old
    // data; the load starts again once the server has converted it.
    if (user.migrate == 0) return migrate();

    // Must be set before prepareTeam(), which skips the arrangement for a new team.
    newteam = user.userMetaData.LoginCount == 1;
    if (newteam) reportStartingWealth(user);
    UlmoraBackEnd::Ins->CurrentUser.level = json["level"].asInt();
    showNotices(json);
    for (const auto& listener : listeners()) listener->onProfileLoaded(json["profile"]);
    user.FullTeamPackItem();
    // Returns at once; the standings and then the shop offers arrive while the steps below go on.
    PointMe(true);
    prepareTeam(json["profile"]);
    accountChanged();

    metaDataHndlr::ins->Metadata.fullSegment(config().Configs["SegmentConditions"]);
    const bool waitsForTestGroup = ABTestHndlr::ins->fullTest(config().FindConfigJson("ABTestList"));
    // When fullTest() says that a test group is still awaited, the menu isn't opened from here.
    if (!waitsForTestGroup) Connector::ins->ActiveMainMenu();
    user.CheckArrangeAndPlayer();
}

void Authorization::migrate() {
    Json rarities = Json::object();
    for (const PlayerPtr& card : user.MyTeam.players) {
        // Only cards of another type than Regular are listed, so for ten cards with two special
        // ones the request has two entries.
        if (card->Type != CardType::Regular) rarities.set(card->id, card->Type);
    }
    // Success loads configuration and profile from the start, since what was read before the
    // migration is out of date.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "migrateV2", Json::object({{"playersByRarity", rarities}}), this,
        [this](const Reply& reply) { reply.ok() ? get_user_profile(true) : offerReload(); });
}

void Authorization::showNotices(const Json& reply) {
    ObjectPooling& factory = *ObjectPooling::ins;
    // Kept in the member because the ConverTpToGem window reads it in init() and sets it to 0 once
    // converted. With 0 points no window is queued.
    PrevTp = reply["profile"]["tpoint"].asInt();
    // The first of the windows that open by themselves: the menu's own wait until it has closed.
    if (PrevTp > 0) {
        Connector::ins->windowTurns.add([](const WindowTurns::Opened& opened) {
            ObjectPooling::ins->open("ConverTpToGem", [opened](Node& window) {
                window.get<ConverTpToGem>()->init();
                opened(WindowTurns::whileShown(window));
            });
        });
    }

    MyLastVersio.Init(reply["serverdata"]["lastversion"]);
    // Either reason is enough to open the version window, and it doesn't stop the rest of the
    // load.
    if (MyLastVersio.isInMaintenance() || MyLastVersio.isNewerThanApp()) {
        factory.implant_lastVersionCtrl([](LastVersionCtrl& window) { window.Check(); });
    }
    if (user.isban) factory.implant_BanObj();
}

void Authorization::prepareTeam(const Json& profileJson) {
    teamdata& team = user.MyTeam;
    team.syncSeasionRuls();
    // A new or empty team has nothing to arrange. Otherwise the stored arrangement is used, or one
    // is made from the team if the profile has none, and the team is then matched to it.
    if (!newteam && !team.players.empty()) {
        if (profileJson.has("Arrange")) {
            user.MyArrange.init_with_json(profileJson["Arrange"]);
        } else {
            user.MyArrange = team.MakeArange();
        }
        team.SyncWitchArange(user.MyArrange);
    }
    if (PlayerList outdated = team.Check_Skill_List_NeedUpdate(); !outdated.empty())
        SyncServerPlayerWithClientPlayer(std::move(outdated));
}

void Authorization::SyncServerPlayerWithClientPlayer(PlayerList NeedList) {
    menuLoading().StartLoading();
    // Built before the callback takes NeedList by move, after which the parameter can't be relied
    // on.
    const Json body = Json::object({{"needList", toServerCards(NeedList)}});
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("SyncPlayerData", body, this,
                                                   [this, NeedList = std::move(NeedList)](const Reply& reply) {
                                                       endLoading();
                                                       if (!reply.ok())
                                                           return showNetworkProblem("SyncPlayerData", this, false);
                                                       // The owned cards change only after the server has
                                                       // accepted the list, so a failure leaves them as
                                                       // they were. They are matched by id, and the search
                                                       // goes on after a hit, so several owned cards with
                                                       // one id are all updated.
                                                       for (const PlayerPtr& builtIn : NeedList) {
                                                           for (const PlayerPtr& owned : user.MyTeam.players) {
                                                               if (owned->id == builtIn->id)
                                                                   owned->applayServerChange(*builtIn);
                                                           }
                                                       }
                                                   });
}

// Loads the day, week and total standings one after another, each request starting in the callback
// of the one before. An empty answer gives 0 and -1 and doesn't break the chain. With `x` the
// level check follows the day's standing and the shop offers follow the total; without it only the
// standings are refreshed.
void Authorization::PointMe(bool x) {
    const auto onTotal = [this, x](const UlmoraLeaderBoardResponse& response) {
        readStanding(response, user.KZL19_TotalLeaderBoard, user.KZL19_TotalLeaderBoard_Ran);
        menu().topMenu->setTopEnerty();
        if (x) GetServerShopOffer();
    };
    // Holds onTotal by copy, as the request below holds onWeek: the replies come after PointMe has
    // returned, when its locals are gone.
    const auto onWeek = [this, onTotal](const UlmoraLeaderBoardResponse& response) {
        readStanding(response, user.KZL19_WeakLeaderBoar, user.KZL19_WeakLeaderBoar_Rank);
        UlmoraLeaderBoard(UlmoraLeaderBoard::kTotal).GetPlayerRankInBackground(this, onTotal);
    };
    UlmoraLeaderBoard(UlmoraLeaderBoard::kDay)
        .GetPlayerRankInBackground(this, [this, x, onWeek](const UlmoraLeaderBoardResponse& response) {
            readStanding(response, user.KZL19_DayLeaderBoard, user.KZL19_DayLeaderBoard_rank);
            if (x) menu().CheckLevelUp();
            UlmoraLeaderBoard(UlmoraLeaderBoard::kWeek).GetPlayerRankInBackground(this, onWeek);
        });
}

void Authorization::GetServerShopOffer() {
    // The reply is passed on unread, so a listener has to check its status itself.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("GetServerShopOffer", {}, this, [](const Reply& reply) {
        for (const auto& listener : listeners()) listener->onShopOffersLoaded(reply);
    });
}

}  // namespace pertasa
