#pragma once

#include <functional>
#include <string>

#include "engine/net/socket_client.h"

namespace pertasa {

/// The game's end of the realtime channel: it sends the requests of online duels, and hands each incoming event's
/// data to one callback field. An event whose field is empty is dropped, as is a request while disconnected.
class UlmoraRealTimeClient : public Component {
public:
    using Callback = std::function<void(const Json&)>;
    using TextCallback = std::function<void(const std::string&)>;

    static inline Ref<UlmoraRealTimeClient> ins;

    bool DebugMode = false;
    bool IsConnect = false;
    Ref<SocketClient> soket;
    std::string LastMatchId;
    std::function<void()> connect_result, DicConnected_result;
    Callback MatchFound_callback, MatchNotFound_callback, RequestResult_callback, MatchStart_callback,
        MatchEnd_callback, MatchResult_callback, Matchevent_callback, userDisconnectt_callback,
        userConnectMacth_callback, matchResume_callback, matchReady_callback, resiveStiker_callback, turnGame_callback,
        userLossRequest_callback, FriendlyMatch_callback, FriendlyMatch_fail_callback, FriendlyMatch_reject_callback,
        Update_FreindlyMacth_Request_callback, extratime_callback;
    /// Whether the present connection has been told whose it is.
    bool sendUserID = false;
    /// The type of the last search.
    int lasttype = 0;

    void StartRealtimeService(std::function<void()> connect, std::function<void()> disconnect);
    /// Stays closed until the next SetUserID.
    void DisConnect();
    /// Identifies this connection, and every later one.
    void SetUserID();

    void RequestMatchMaking(std::string_view MatchMakingName, int type, int MMR, Callback RequestResult,
                            Callback MatchNotFound);
    /// Answers 1 at once.
    void CancelMatchMaking(const std::function<void(int)>& Cancel_result);
    void JoinMatch(std::string_view Matchid);
    void imReady();
    void LossRequest();
    /// `result` gets the acknowledgement's first argument as JSON text.
    void SendEvent(std::string_view evname, const Json& parameter, TextCallback result = {});
    void sendStiker(std::string_view ID);

    /// These give `result` the list of the acknowledgement's arguments, as JSON text.
    void Accept_FriendlyMatch(std::string_view ReqId, TextCallback result);
    void Reject_FriendlyMatch(std::string_view ReqId, TextCallback result);
    void Send_FriendlyMatch(bool forRematch, std::string_view friendUserId, TextCallback result);
    void Get_PusheId(std::string_view friendUserId, TextCallback result);
    void userState(std::string_view UserId, TextCallback result);

    void newpoint();
    void turnGame();
    void UserPauseGame() { emit("UserPauseGame", {}); }
    void UserFocusGame() { emit("UserFocusGame", {}); }

    /// Sends any event, for the chat client too. False while disconnected.
    bool emit(std::string_view event, const Json& payload, SocketClient::AckHandler onAcknowledged = {});

private:
    void onCreate() override;
    void onStart() override { open(); }

    void open();
    /// `trace` is the debug line, which `withData` follows with the event's data.
    void listen(const char* event, Callback UlmoraRealTimeClient::*field, const char* trace, bool withData);
    void OnConnected();
    void DicConnected();
    void ask(std::string_view event, const Json& payload, TextCallback result);

    bool open_ = false;
};

/// What a caller gets of an acknowledgement's arguments: the first written as JSON, or the first as the text that it
/// is. Both are "" when there are none.
std::string firstArgumentAsJson(const Json& arguments);
std::string firstArgumentAsText(const Json& arguments);

}  // namespace pertasa
