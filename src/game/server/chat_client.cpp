/*
 * Sends the friend and chat requests and hands back the server's answers as text. Requests on the
 * realtime socket go through ask(), which logs them in debug mode, picks the text out of the
 * acknowledgement with a reading function and passes it to the caller; MyRequest emits by itself,
 * and GetFriendList goes over HTTP and comes back through this client's own reply queue. Events
 * that the server starts reach the public listener members, which onStart ties to the socket.
 * Logging reads the debug flag through `ins`, so onCreate must have run before a request is made.
 */
#include "game/server/chat_client.h"

#include "engine/core/log.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(UlmoraChat);

namespace {

// Looked up again at each call, so a request carries the account that is current when it is built,
// also after another login.
const UlmoraUser& account() {
    return UlmoraBackEnd::Ins->CurrentUser;
}

Json asMe() {
    return Json::object({{"userid", account().UserId}});
}

using Reading = std::string (*)(const Json& arguments);

// Writes nothing outside debug mode. Lines that must appear regardless call logInfo directly, as
// MyRequest and GetFriendlyMatchList do.
void trace(std::string_view line) {
    if (UlmoraChat::ins->DebugMode) logInfo("{}", line);
}

/// Debug mode logs "Emit:" and the event before sending, and the whole acknowledgement, unless the request is one
/// that the server ends a friendship with.
void ask(std::string_view event, const Json& payload, Reading reading, UlmoraChat::Result result) {
    // Worked out before sending and captured as a bool: `event` is only a view, and its text may
    // be gone when the acknowledgement arrives.
    const bool ending = event == "RejectRequest" || event == "RemoveFriend";
    // A message logs its own line, with what it sends.
    const bool unannounced =
        event == "RemoveFriend" || event == "ChatHistory" || event == "IsVIPChat" || event == "SendMsg";
    if (!unannounced) trace(fmt::format("Emit:{}", event));
    UlmoraRealTimeClient::ins->emit(event, payload,
                                    [ending, reading, result = std::move(result)](const Json& arguments) {
                                        if (!ending) trace(withoutSecrets(arguments).dump());
                                        // A caller that doesn't care for the answer may pass an
                                        // empty result; the acknowledgement is still logged.
                                        if (result) result(reading(arguments));
                                    });
}

void ask(std::string_view event, const Json& payload, UlmoraChat::Result result) {
    ask(event, payload, firstArgumentAsText, std::move(result));
}

}  // namespace

UlmoraChat::Chat_Msg::Chat_Msg(const Json& json)
    : rel_id(json["rel_id"].asString()),
      sender(json["sender"].asString()),
      date(json["date"].asString()),
      msg(json["msg"].asString()) {}

void UlmoraChat::onCreate() {
    ins = this;
    // Read once, at creation; a later change of the setting doesn't reach this flag by itself.
    DebugMode = settings()["DebugMode"].asBool();
}

void UlmoraChat::onStart() {
    const auto listen = [this](const char* event, const UlmoraRealTimeClient::Callback& listener) {
        // `listener` refers to the member itself, not to a copy, so a screen may set, replace or
        // clear its listener at any time after onStart, and the next event finds the current one.
        // An event with an empty listener is just traced.
        UlmoraRealTimeClient::ins->soket->on(event, whileAlive([event, &listener](const Json& data) {
                                                 trace(event);
                                                 if (listener) listener(data);
                                             }));
    };
    listen("listener_RequestFriend", listener_RequestFriend);
    listen("listener_AcceptFriend", listener_AcceptFriend);
    listen("listener_RejectRequest", listener_RejectRequest);
    listen("listener_ResiveMsg", listener_ResiveMsg);
    listen("listener_RemoveFriend", listener_RemoveFriend);
}

void UlmoraChat::FriendRequest(std::string_view friend_userid, Result result) {
    // The acknowledgement's text is dropped and "" passed on, so a caller learns that the server
    // answered but not what it said.
    ask("FriendRequest", asMe().set("friend_userid", friend_userid),
        [result = std::move(result)](const std::string&) { result(""); });
}

void UlmoraChat::GetFriendRequest(Result result) {
    ask("GetFriendRequest", asMe(), std::move(result));
}

void UlmoraChat::GetFriendlyMatchList(Result result) {
    // The list is logged even outside debug mode, before the caller gets it.
    ask("FriendlyMatchList", asMe(), firstArgumentAsJson, [result = std::move(result)](const std::string& list) {
        logInfo("FriendlyMatchList:{}", list);
        if (result) result(list);
    });
}

void UlmoraChat::AcceptFriend(std::string_view id, Result result) {
    ask("AcceptFriend", asMe().set("id", id), std::move(result));
}

void UlmoraChat::RejectRequest(std::string_view rel_id, Result result) {
    ask("RejectRequest", Json::object({{"rel_id", rel_id}}), std::move(result));
}

void UlmoraChat::RemoveFriend(std::string_view rel_id, std::string_view friend_userid, Result result) {
    ask("RemoveFriend", Json::object({{"rel_id", rel_id}, {"friend_userid", friend_userid}}), std::move(result));
}

void UlmoraChat::SendMsg(std::string_view rel_id, std::string_view msg, std::string_view friend_userId, int chat_unit,
                         Result resultt) {
    const Json payload = Json::object({{"sender", account().UserId},
                                       {"rel_id", rel_id},
                                       {"msg", msg},
                                       {"friend_userId", friend_userId},
                                       {"chat_unit", chat_unit}});
    // Logs the whole payload, message text included, which is why ask() counts SendMsg among the
    // events it doesn't announce.
    trace(fmt::format("Emit:SendMsg\n{}", payload.dump()));
    ask("SendMsg", payload, std::move(resultt));
}

void UlmoraChat::ChatHistory(std::string_view rel_id, Result result) {
    ask("ChatHistory", Json::object({{"rel_id", rel_id}}), std::move(result));
}

void UlmoraChat::IsVIPChat(std::string_view userid, Result result) {
    ask("IsVIPChat", Json::object({{"userid", userid}}), firstArgumentAsJson, std::move(result));
}

void UlmoraChat::MyRequest(Result result) {
    trace("Emit:MyRequest");
    // Goes round ask() because its answer is logged in every mode: first the acknowledgement
    // without secrets, then the text the caller gets.
    UlmoraRealTimeClient::ins->emit("MyRequest", asMe(), [result = std::move(result)](const Json& arguments) {
        const std::string first = firstArgumentAsText(arguments);
        logInfo("MyRequest:{} {}", withoutSecrets(arguments).dump(), first);
        if (result) result(first);
    });
}

void UlmoraChat::GetFriendList(const Component* owner, Http::Callback result) {
    // The friend-list server has an address of its own in the settings, so the request can't go
    // through UlmoraBackEnd, and the account's token has to be added here by hand.
    const std::string url = settings()["friendServer"].asString() + "/GetFriendList";
    // passing() routes the reply through this client's queue, so `result` runs in the drain that
    // update() does once a frame.
    service<Http>().post(url, asMe().set("api_token", account().token), owner,
                         _executionQueue.passing(std::move(result), owner));
}

}  // namespace pertasa
