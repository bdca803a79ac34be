/*
 * Links the game to the realtime server over one socket. onCreate registers a handler for every
 * row of the event table, and each handler looks up its callback field when the event arrives.
 * Requests go the other way: the public methods build a JSON payload, and emit hands it to the
 * socket, with the caller's callback wrapped in the acknowledgement handler where an answer is
 * expected. MatchStart and matchResume set LastMatchId, which the in-match messages then carry.
 * OnConnected and DicConnected keep the connection flags and decide when the user must be named
 * again.
 */
#include "game/server/realtime_client.h"

#include "engine/core/log.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(UlmoraRealTimeClient);

namespace {

using Client = UlmoraRealTimeClient;

struct Incoming {
    const char* event;
    // A pointer to member needs no instance, so the table can be constexpr, and a field may be
    // filled or changed long after its event was registered.
    Client::Callback Client::*field;
    const char* line;
    bool withData = false;
};

// Events are matched by these exact strings, unusual spellings included, so a name can change only
// together with the server's. Labels that end in a colon belong to the rows that log their data,
// which is appended directly after them.
constexpr Incoming kIncomingEvents[] = {
    {"MatchFound", &Client::MatchFound_callback, "MatchFound"},
    {"MatchNotFound", &Client::MatchNotFound_callback, "MatchNotFound"},
    {"RequestResult", &Client::RequestResult_callback, "RequestResult"},
    {"MatchStart", &Client::MatchStart_callback, "MatchStart", true},
    {"MatchEnd", &Client::MatchEnd_callback, "MatchEnd"},
    {"MatchResult", &Client::MatchResult_callback, "MatchResult"},
    {"Matchevent", &Client::Matchevent_callback, "Matchevent"},
    {"userDisconnect", &Client::userDisconnectt_callback, "userDisconnect"},
    {"userConnectMacth", &Client::userConnectMacth_callback, "userConnectMacth"},
    {"matchResume", &Client::matchResume_callback, "matchResume:", true},
    {"matchReady", &Client::matchReady_callback, "matchReady:", true},
    {"resiveStiker", &Client::resiveStiker_callback, "resiveStiker:", true},
    {"turnGame", &Client::turnGame_callback, "turnGame:", true},
    {"userLossRequest", &Client::userLossRequest_callback, "userLossRequest"},
    {"FriendlyMatchRequest", &Client::FriendlyMatch_callback, "FriendlyMatchRequest"},
    {"FriendlyMatch_fail", &Client::FriendlyMatch_fail_callback, "FriendlyMatch_fail"},
    {"FriendlyMatch_reject", &Client::FriendlyMatch_reject_callback, "FriendlyMatch_reject"},
    {"Update_FreindlyMacth_Request", &Client::Update_FreindlyMacth_Request_callback, "Update_FreindlyMacth_Request"},
    {"extratime", &Client::extratime_callback, "extratime"},
};

const UlmoraUser& account() {
    return UlmoraBackEnd::Ins->CurrentUser;
}

// Reads DebugMode through `ins`, so `ins` has to be set before anything traces.
void trace(std::string_view line) {
    if (UlmoraRealTimeClient::ins->DebugMode) logInfo("{}", line);
}

}  // namespace

// A string keeps its JSON quotes here: the arguments ["ok"] give "ok" with the quotes, where
// firstArgumentAsText gives the bare ok.
std::string firstArgumentAsJson(const Json& arguments) {
    return arguments.empty() ? "" : arguments[0].dump();
}

std::string firstArgumentAsText(const Json& arguments) {
    if (arguments.empty()) return "";
    return arguments[0].isString() ? arguments[0].asString() : arguments[0].dump();
}

// Everything is wired before onStart opens the channel, so the first connection already finds its
// handlers.
void UlmoraRealTimeClient::onCreate() {
    ins = this;
    DebugMode = settings()["DebugMode"].asBool();
    soket = node().add<SocketClient>();
    soket->onConnected = [this] { OnConnected(); };
    soket->onDisconnected = [this] { DicConnected(); };
    for (const auto& [event, field, line, withData] : kIncomingEvents) listen(event, field, line, withData);
}

void UlmoraRealTimeClient::listen(const char* event, Callback Client::*field, const char* line, bool withData) {
    soket->on(event, [this, field, line, withData](const Json& data) {
        // Secrets are stripped for the log line only; the callback below receives the data
        // unchanged.
        trace(withData ? fmt::format("{}{}", line, withoutSecrets(data).dump()) : std::string(line));
        // The match id is stored before the callback runs, so a callback can call imReady or
        // SendEvent at once and name the right match.
        if (field == &Client::MatchStart_callback || field == &Client::matchResume_callback)
            LastMatchId = data["matchId"].asString();
        // A copy, because a callback may replace itself.
        if (const Callback callback = this->*field) callback(data);
    });
}

void UlmoraRealTimeClient::open() {
    // The exchange sets the flag and yields its old value, so repeated calls connect once. The
    // flag means that a connection was asked for, not that it is up: only DisConnect clears it,
    // and DicConnected leaves it alone.
    if (!std::exchange(open_, true)) soket->connect(settings()["socketServer"].asString());
}

// The callbacks are stored before opening so that the first connection reports to them. If the
// channel was opened earlier, `connect` waits for the next OnConnected.
void UlmoraRealTimeClient::StartRealtimeService(std::function<void()> connect, std::function<void()> disconnect) {
    connect_result = std::move(connect);
    DicConnected_result = std::move(disconnect);
    open();
}

void UlmoraRealTimeClient::DisConnect() {
    open_ = false;
    soket->disconnect();
}

void UlmoraRealTimeClient::SetUserID() {
    trace("SetUserID");
    open();
    // The flag takes emit's result. If the socket is not connected yet, it stays false, and
    // OnConnected calls this again once the connection is up.
    sendUserID = emit("setUserId", Json::object({{"userid", account().UserId}, {"api_token", account().token}}));
}

void UlmoraRealTimeClient::OnConnected() {
    // Set before connect_result runs, because RequestMatchMaking returns early while this is
    // false.
    IsConnect = true;
    if (connect_result) connect_result();
    // While the splash shows, the profile load that follows it names the user.
    const Ref<Node> splash = Connector::ins ? Connector::ins->SplashCanvas : Ref<Node>();
    // Checked after connect_result, so a callback that has already named the user does not cause a
    // second setUserId.
    if (!sendUserID && !(splash && splash->isActive())) SetUserID();
}

void UlmoraRealTimeClient::DicConnected() {
    // The server learns the user per connection, so sendUserID falls with it and the next
    // OnConnected can name the user again.
    IsConnect = sendUserID = false;
    trace("DicConnected");
    if (DicConnected_result) DicConnected_result();
}

bool UlmoraRealTimeClient::emit(std::string_view event, const Json& payload, SocketClient::AckHandler onAcknowledged) {
    return soket->emit(event, payload, std::move(onAcknowledged));
}

void UlmoraRealTimeClient::ask(std::string_view event, const Json& payload, TextCallback result) {
    emit(event, payload, [result = std::move(result)](const Json& arguments) {
        if (result) result(arguments.dump());
    });
}

void UlmoraRealTimeClient::RequestMatchMaking(std::string_view MatchMakingName, int type, int MMR,
                                              Callback RequestResult, Callback MatchNotFound) {
    logInfo("type:{}", type);
    // Leaves before the callbacks and lasttype are replaced, so those of an earlier search stay in
    // place.
    if (!IsConnect) return;
    emit("matchRequest", Json::object({{"matchMakingName", MatchMakingName}, {"mmr", MMR}, {"type", type}}));
    // Kept for CancelMatchMaking, which has to name the same type as the request it withdraws.
    lasttype = type;
    trace("Emit:Request");
    RequestResult_callback = std::move(RequestResult);
    MatchNotFound_callback = std::move(MatchNotFound);
}

void UlmoraRealTimeClient::CancelMatchMaking(const std::function<void(int)>& Cancel_result) {
    trace("Emit:Cancel");
    emit("cancelMatchMaking", Json::object({{"type", lasttype}}));
    if (Cancel_result) Cancel_result(1);
}

// Takes the id from the caller, because LastMatchId changes only with MatchStart or matchResume
// and may still name an earlier match.
void UlmoraRealTimeClient::JoinMatch(std::string_view Matchid) {
    trace(fmt::format("emit JoinMatch:{}", Matchid));
    emit("JoinMatchRequest", Json::object({{"matchId", Matchid}}));
}

// LastMatchId is empty until the first MatchStart or matchResume, so this belongs after one of
// them.
void UlmoraRealTimeClient::imReady() {
    trace(fmt::format("emit imReady:{}", LastMatchId));
    emit("imReady", Json::object({{"matchId", LastMatchId}}));
}

void UlmoraRealTimeClient::LossRequest() {
    trace("LossRequest");
    emit("LossRequest", Json::object({{"matchId", LastMatchId}}));
}

void UlmoraRealTimeClient::SendEvent(std::string_view evname, const Json& parameter, TextCallback result) {
    const Json payload = Json::object(
        {{"senderId", account().UserId}, {"matchId", LastMatchId}, {"evname", evname}, {"parameter", parameter}});
    trace("Emit:SendEvent");
    // Unlike ask, which passes on the whole argument list, this unwraps the first argument: for
    // ["ok"] the caller gets "ok" rather than ["ok"].
    emit("sendEvent", payload, [result = std::move(result)](const Json& arguments) {
        if (result) result(firstArgumentAsJson(arguments));
    });
}

void UlmoraRealTimeClient::sendStiker(std::string_view ID) {
    emit("sendStiker", Json::object({{"matchId", LastMatchId}, {"stikerID", ID}, {"senderId", account().UserId}}));
}

void UlmoraRealTimeClient::Accept_FriendlyMatch(std::string_view ReqId, TextCallback result) {
    ask("Accept_FriendlyMatch", Json::object({{"requestId", ReqId}, {"userId", account().UserId}}), std::move(result));
}

void UlmoraRealTimeClient::Reject_FriendlyMatch(std::string_view ReqId, TextCallback result) {
    ask("Reject_FriendlyMatch", Json::object({{"requestId", ReqId}}), std::move(result));
}

void UlmoraRealTimeClient::Send_FriendlyMatch(bool forRematch, std::string_view friendUserId, TextCallback result) {
    const Json payload =
        Json::object({{"forRematch", forRematch}, {"friendUserId", friendUserId}, {"userId", account().UserId}});
    ask("Send_FriendlyMatch", payload, std::move(result));
}

void UlmoraRealTimeClient::Get_PusheId(std::string_view friendUserId, TextCallback result) {
    ask("Get_PusheId", Json::object({{"userId", friendUserId}}), std::move(result));
}

void UlmoraRealTimeClient::userState(std::string_view UserId, TextCallback result) {
    ask("OnlineState", Json::object({{"userid", UserId}}), std::move(result));
}

void UlmoraRealTimeClient::newpoint() {
    emit("newpoint", Json::object({{"userid", account().UserId}, {"matchId", LastMatchId}}));
}

// Sends the user's id under both userid and senderId. The incoming event of the same name is
// separate and goes to turnGame_callback.
void UlmoraRealTimeClient::turnGame() {
    emit("turnGame",
         Json::object({{"userid", account().UserId}, {"matchId", LastMatchId}, {"senderId", account().UserId}}));
}

}  // namespace pertasa
