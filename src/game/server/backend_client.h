#pragma once

#include <string>
#include <string_view>

#include "engine/net/reply_queue.h"
#include "engine/scene/routine.h"
#include "game/server/account.h"

namespace pertasa {

PERTASA_ENUM(Eventcategory, Lunch, Evnet, Business, Debug);

/// How a request to the game server shows in the debug log, secrets left out: not at all, as "Address:" with the
/// endpoint and the body, or as the login's "/Loginsendjson:" with the body.
enum class SentLine { none, address, login };
/// How a reply shows in the debug log, secrets left out. Each kind of request writes its own lines.
enum class ReplyLines {
    /// "StatusCode:", "   StatusDescription:" and "  time:" with the seconds, then "Content:".
    timed,
    /// The same with a time of 0.
    untimed,
    /// The same with a time of 0, then " Time:" with the seconds.
    timedApart,
    /// "StatusCode:", then the content with "   StatusDescription:".
    account,
    /// "StatusCode:", "StatusDescription:" and "Content:", a line each.
    accountUpdate,
    /// "StatusCode:", then "StatusCode:" with the content and "   StatusDescription:".
    standing,
    /// "Time: " with the seconds and "  Content:".
    event,
};
struct DebugLines {
    SentLine sent = SentLine::none;
    ReplyLines reply = ReplyLines::timed;
};

/// The one client of the game server. It has a node of its own, which outlives a logout.
class UlmoraBackEnd : public Component {
public:
    PERTASA_NESTED_ENUM(Market, Bazaar, Myket, Zarinpal);
    using UlmoraUser = pertasa::UlmoraUser;

    static inline Ref<UlmoraBackEnd> Ins;
    static constexpr std::string_view CurrentUserSavePath = "CurrentUser";

    /// Whether tutorial and rating state is stored.
    bool IsSavePrefs = true;
    Market mymarket = Market::Bazaar;
    bool DebugMode = false;
    bool TestMode = false;
    UlmoraUser CurrentUser;
    std::string DeviceSN;
    /// The device's public address, or "" if it is not known.
    std::string ipAddress;
    std::string ServerAddress;

    /// Calls a server function with the account's token added to `input`. `result` runs once, in a later frame, and
    /// `owner`, which may be null, stays in memory until then.
    void RunPublicFunctinBackground(std::string_view methodname, Json input, const Component* owner,
                                    Http::Callback result);
    void RunInBackground(std::string_view methodname, Json input, const Component* owner, Http::Callback result);
    using SentLine = pertasa::SentLine;
    using ReplyLines = pertasa::ReplyLines;
    using DebugLines = pertasa::DebugLines;

    /// Sends the body as it is to an endpoint of the game server.
    void post(std::string_view endpoint, const Json& body, const Component* owner, Http::Callback result,
              DebugLines lines = {}) const;

    /// Nobody hears of a failure.
    void SendAnalyticEvent(Eventcategory category, const Json& data, std::string_view txt) const;
    void SendAnalyticEvent(Eventcategory category, std::string_view txt, const Component* owner,
                           Http::Callback result) const;

    /// Forgets the account, clears the whole store and, at the end of the frame, starts the game anew.
    void LogoutInBackground();

    /// Runs an action, from any thread, on the main thread in the next drain of the reply queue.
    static void Enqueue(ReplyQueue::Action action);
    /// The same for a routine, which the client runs from the next drain on.
    static void Enqueue(Routine step);

private:
    /// Every server reply passes here, drained once a frame.
    static inline ReplyQueue _executionQueue;

    void onCreate() override;
    void update() override { _executionQueue.drain(); }
    void Initialize();
    void GetIPAddress();
    void runFunction(std::string_view path, Json input, const Component* owner, Http::Callback result,
                     ReplyLines replyLines);
    Json withAudience(Json event) const;
};

/// The account's token as it travels: null while no account is loaded.
Json tokenOf(const UlmoraUser& user);

/// A value as it may be logged: without any token, password or recovery code, at any depth.
Json withoutSecrets(const Json& value);
/// The address on a what-is-my-address page, or "" if the page has another form.
std::string addressOnPage(std::string_view page);

}  // namespace pertasa
