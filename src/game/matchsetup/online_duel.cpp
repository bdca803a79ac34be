// An online duel goes from searching through joining and loading to playing. An event that does not belong to the
// present state is a late one, and is dropped.

#include <utility>

#include "engine/core/log.h"
#include "engine/device/settings.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/sounds.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/match/score_board.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_events.h"
#include "game/matchsetup/online_search.h"
#include "game/matchsetup/server_picker.h"
#include "game/menu/main_menu.h"
#include "game/rally/team_handler.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/server/realtime_client.h"
#include "game/squad/my_player_menu.h"
#include "game/squad/squad_context.h"

namespace pertasa {

namespace {

// The robot delay counts from the server's answer to the request, not from the tap: a search
// nobody joins waits 2, then for the answer, then 25 before GoRobotGame runs.
constexpr float kRequestDelay = 2, kRobotDelay = 25;
constexpr int kPickerSeconds = 5;

UlmoraRealTimeClient& channel() {
    return *UlmoraRealTimeClient::ins;
}

bool isOwnId(const Json& id) {
    return id.asString() == UlmoraBackEnd::Ins->CurrentUser.UserId;
}

/// A handler that first writes the event's name and body to the debug log, when the launcher's flag asks for it.
UlmoraRealTimeClient::Callback traced(std::string_view name, UlmoraRealTimeClient::Callback handler) {
    // The closure keeps only a view of the name, so callers pass literals. DebugMode is read at
    // each event, not at registration.
    return [name, handler = std::move(handler)](const Json& event) {
        if (RealtimeGameCtrl::ins->DebugMode) logInfo("{}: {}", name, withoutSecrets(event).dump());
        handler(event);
    };
}

void tellOfOpponent(std::string_view news) {
    if (const auto window = RealtimeGameCtrl::searchWindow()) window->OppMsg(news);
}

}  // namespace

Ref<OnlineSeacrh> RealtimeGameCtrl::searchWindow() {
    return Connector::ins->MenuRoot->getInTree<OnlineSeacrh>(Search::All);
}

void RealtimeGameCtrl::onStart() {
    using Handler = UlmoraRealTimeClient::Callback;
    DebugMode = settings()["DebugMode"].asBool();
    // The guard tests the state when the event arrives, so one registration serves all later
    // duels. The sender check keeps the user's own events from being applied as the opponent's.
    const auto whilePlaying = [this](Handler handler) -> Handler {
        return whileAlive([this, handler = std::move(handler)](const Json& event) {
            if (duel_ == Duel::Playing && !isOwnId(event["senderId"])) handler(event);
        });
    };
    UlmoraRealTimeClient& client = channel();
    client.MatchFound_callback = traced("MatchFound", whileAlive([this](const Json& event) { onMatchFound(event); }));
    client.MatchStart_callback = traced("MatchStart", whileAlive([this](const Json& event) { onMatchStart(event); }));
    client.matchReady_callback = traced("matchReady", whileAlive([this](const Json& event) { onMatchReady(event); }));
    client.MatchResult_callback =
        traced("MatchResult", whileAlive([this](const Json& event) { onResult(event, false); }));
    client.userLossRequest_callback =
        traced("userLossRequest", whileAlive([this](const Json& event) { onResult(event, true); }));
    client.Matchevent_callback = traced("Matchevent", whilePlaying([this](const Json& event) {
                                            const std::string name = event["evname"].asString();
                                            if (DebugMode) logInfo("evname: {}", name);
                                            applyMatchEvent(match(), name, event["parameter"]);
                                        }));
    client.resiveStiker_callback =
        traced("resiveStiker",
               whilePlaying([](const Json& event) { scoreBoard().ResiveStiker(event["stikerID"].asString(), false); }));
    client.extratime_callback =
        traced("extratime", whilePlaying([](const Json& event) { match().extratime(event["time"].asInt()); }));
    client.userDisconnectt_callback =
        traced("userDisconnect", whilePlaying([](const Json&) { tellOfOpponent("حریف از بازی خارج شد"); }));
    client.userConnectMacth_callback = traced("userConnectMacth", [](const Json&) {});
}

void RealtimeGameCtrl::update() {
    if (!isSearching() || channel().IsConnect) return;
    // The answer to an acceptance is lost with its connection.
    if (std::exchange(accepting_, false)) endLoading();
    reportNoOpponent();
}

void RealtimeGameCtrl::Request(int type) {
    // Kept before any check can return, so that a confirmed PlayGem message can repeat the same
    // request.
    LastRequestType = type;
    profile& user = Authorization::INS->user;
    user.MyTeam.SyncWitchArange(user.MyArrange);
    if (!channel().IsConnect) return showWarning("ارتباط با سرور برقرار نیست");
    SrvOpenMath = type == request_type::kPractice;
    const bool isClassic = type >= request_type::kFirstClassic;
    if (!isClassic && !SrvOpenMath && user.coin < 0) return;

    RobotGame = isClassic;
    channel().lasttype = type;
    // The state has to be Searching before the request goes out, because onRequestResult and
    // onMatchFound ignore what reaches them in any other state.
    duel_ = Duel::Searching;
    ObjectPooling::ins->implant_onlineSeacrh()->Show();
    startRoutine(sendRequest(type));
}

void RealtimeGameCtrl::MsgCallback(const MsgResult& result) {
    if (!result.Result) return;
    if (result.Key == "upcoin") {
        squad::visitShop(squad::ShopTab::Gems);
        // The upgrade panel is made with the first upgrade.
        if (const Ref<UpdatePlayer> upgrade = Connector::ins->mainMenu->myPlayerMenu->UpdateRoot)
            upgrade->setActive(false);
    } else if (result.Key == "upgem") {
        squad::visitShop(squad::ShopTab::Gems, false);
    } else if (result.Key == "PlayGem") {
        Request(LastRequestType);
    }
}

// Sets up the state of a search without sending a request. sendRequest passes the not-found
// handler along, so here it has to be installed by hand. While accepting_ is set, update() knows
// of a loading screen to close.
void RealtimeGameCtrl::AwaitInvitedDuel() {
    SrvOpenMath = RobotGame = false;
    channel().lasttype = 0;
    // A friend who never joins ends the duel as a search that finds nobody.
    channel().MatchNotFound_callback = notFoundHandler();
    duel_ = Duel::Searching;
    accepting_ = true;
}

void RealtimeGameCtrl::InvitationAnswered(bool accepted) {
    accepting_ = false;
    if (!accepted && isSearching()) reportNoOpponent();
}

UlmoraRealTimeClient::Callback RealtimeGameCtrl::notFoundHandler() {
    return traced("MatchNotFound", whileAlive([this](const Json&) {
                      if (isSearching()) reportNoOpponent();
                  }));
}

Routine RealtimeGameCtrl::sendRequest(int type) {
    co_await seconds(kRequestDelay);
    channel().RequestMatchMaking("test", type, UlmoraBackEnd::Ins->CurrentUser.level,
                                 traced("RequestResult", whileAlive([this](const Json&) { onRequestResult(); })),
                                 notFoundHandler());
}

void RealtimeGameCtrl::onRequestResult() {
    // The timer starts only if the server's settings allow computer opponents, and hasCall keeps a
    // second answer from starting another. If MatchFound came before this answer, the state is
    // already Joining and no timer starts.
    if (duel_ == Duel::Searching && Authorization::INS->server.RobotGame && !hasCall("GoRobotGame"))
        callAfter("GoRobotGame", kRobotDelay, [this] { GoRobotGame(); });
}

// Replaces the search by a duel against the computer. RobotGame is set before Cansel because the
// cancel callback reads it and would otherwise end the search and hide its window. Serve duels
// keep their type; any other becomes kRobot, which FindOpp looks for when it draws the teams.
void RealtimeGameCtrl::GoRobotGame() {
    FindTeamWith_MMR(MatchType::Online);
    RobotGame = true;
    Cansel();
    if (!request_type::isServeDuel(channel().lasttype)) channel().lasttype = request_type::kRobot;
}

// The duel turns Idle at once, but the window is hidden only in the callback, which reads
// RobotGame at that later moment.
void RealtimeGameCtrl::Cansel() {
    dropPendingSteps();
    channel().CancelMatchMaking([this](int) {
        if (!RobotGame) endSearch();
    });
}

// Idle makes events still on their way fail their state checks, cancelCalls drops the robot timer,
// and stopRoutines ends a waiting request, join or server countdown.
void RealtimeGameCtrl::dropPendingSteps() {
    duel_ = Duel::Idle;
    cancelCalls();
    stopRoutines();
}

void RealtimeGameCtrl::hideSearchWindow() {
    hide(searchWindow());
}

void RealtimeGameCtrl::endSearch() {
    dropPendingSteps();
    // Show paused the menu music, so it resumes only if the window is up; this has to be asked
    // before the window is hidden.
    if (isShown(searchWindow())) Connector::ins->BackMusic->Play();
    hideSearchWindow();
}

void RealtimeGameCtrl::onMatchFound(const Json& event) {
    if (duel_ != Duel::Searching) return;
    // Moving to Joining first turns a second MatchFound away. The robot timer has to go too, or it
    // could cancel the real duel while it is being joined.
    duel_ = Duel::Joining;
    RobotGame = false;
    cancelCalls("GoRobotGame");
    startRoutine(join(event["matchId"].asString()));
}

// The id is taken by value because the routine waits and outlives the event it was read from.
Routine RealtimeGameCtrl::join(std::string matchId) {
    co_await seconds(rng().range(0.1f, 0.5f));
    channel().JoinMatch(matchId);
}

void RealtimeGameCtrl::onMatchStart(const Json& event) {
    if (duel_ != Duel::Joining) return;
    // Emptied first, so that a field missing from the event cannot keep the previous opponent's
    // value.
    LastUser = {};
    LastUser.FromJson(event["oppuser"]);
    IsMeMaster = event["myturn"].asBool();
    show(searchWindow());
    GetOppTeamData(LastUser.UserId);
}

void RealtimeGameCtrl::GetOppTeamData(const std::string& targetuserid) {
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("GetOppTeamData", Json::object({{"targetuserid", targetuserid}}),
                                                   this, [this](const Reply& reply) {
                                                       // The duel may have been cancelled or have ended
                                                       // while the reply was under way, hence the second
                                                       // state check. Loading is set before launch because
                                                       // onMatchReady accepts no other state.
                                                       if (duel_ != Duel::Joining) return;
                                                       if (!readOpponent(reply)) return reportNoOpponent();
                                                       duel_ = Duel::Loading;
                                                       searchWindow()->FindOpp();
                                                       launch(MatchType::Online);
                                                   });
}

// No server takes part against the computer, so the match is told directly that the opponent is
// ready. EmitAimReady reports to the server instead, and OppReady follows from the matchReady
// event.
void RealtimeGameCtrl::RobotMatchReady() {
    startRoutine(pickServer([] { match().OppReady(); }));
}

void RealtimeGameCtrl::EmitAimReady() {
    startRoutine(pickServer([] { channel().imReady(); }));
}

// Runs then at once unless this is a serve duel. There a default server is chosen before the
// countdown, so letting it run out still leaves one selected. The timer shows 5, 4, 3, 2, 1, a
// second each, before the picker is hidden.
Routine RealtimeGameCtrl::pickServer(std::function<void()> then) {
    if (match().isServeDuel()) {
        const Ref<SelectSrvPlayer> picker = matchScreen().selectSrvPlayer;
        const PlayerList& squad = match().HomeTeam->TeamData.players;
        picker->Init(squad, kPickerSeconds);
        match().SelectForSrvMatch(defaultServer(squad, Authorization::INS->Get_LastSRVSelectedPlayer()));
        for (int left = kPickerSeconds; left > 0; --left) {
            picker->UpdateTimer(left);
            co_await realSeconds(1);
        }
        hide(picker);
    }
    then();
}

void RealtimeGameCtrl::onMatchReady(const Json& event) {
    if (duel_ != Duel::Loading || !Connector::ins->InMatch) return;
    duel_ = Duel::Playing;
    match().Macthtime = event["time"].asInt();
    match().OppReady();
}

void RealtimeGameCtrl::SendEvent(std::string_view ev, const Json& J, std::function<void(const std::string&)> result) {
    // Against the computer the event is dropped and result is never called, so nothing may wait
    // for it.
    if (!RobotGame) channel().SendEvent(ev, J, std::move(result));
}

void RealtimeGameCtrl::onResult(const Json& event, bool opponentResigned) {
    if (!isDuelRunning()) return;
    if (!Connector::ins->InMatch) {
        hide(Connector::ins->mainMenu->GamePlayLoading);
        return reportNoOpponent();
    }
    int own = 0, other = 0;
    // Any id that is not the user's counts as the opponent, and a side missing from the list keeps
    // 0. Entries of 3 for the user and 1 for the other give EndGame(3, 1, ...).
    for (const Json& entry : event["result"]) (isOwnId(entry["userId"]) ? own : other) = entry["score"].asInt();
    if (opponentResigned) {
        tellOfOpponent("حریف اعلام شکست کرد");
    } else if (const auto window = searchWindow(); isShown(window)) {
        window->HomeWin();
    }
    match().EndGame(own, other, opponentResigned);
}

// Routines are stopped first, so a server countdown cannot report readiness after the duel has
// closed.
void RealtimeGameCtrl::closeDuel() {
    dropPendingSteps();
    hideSearchWindow();
    hide(Connector::ins->mainMenu->GamePlayLoading);
    hide(matchScreen().OppReady);
    hide(matchScreen().selectSrvPlayer);
    hide(matchScreen().countdown);
    // Only the phone knows how a duel against the computer ended, so it reports the result for the prizes.
    if (RobotGame)
        Authorization::INS->EndMath(static_cast<int>(MatchType::Online), match().MyScore > match().AwayScore);
}

}  // namespace pertasa
