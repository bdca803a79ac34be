#pragma once

#include "engine/net/http.h"
#include "game/server/realtime_client.h"

namespace pertasa {

/// The client of friends and chat, on the realtime socket. Each request hands `result` the server's answer as text.
class UlmoraChat : public Component {
public:
    using Result = UlmoraRealTimeClient::TextCallback;

    struct Chat_Msg {
        explicit Chat_Msg(const Json& json);

        std::string rel_id, sender, date, msg;
    };

    static inline Ref<UlmoraChat> ins;

    UlmoraRealTimeClient::Callback listener_RequestFriend, listener_AcceptFriend, listener_RejectRequest,
        listener_ResiveMsg, listener_RemoveFriend;

    /// Always answers "".
    static void FriendRequest(std::string_view friend_userid, Result result);
    static void GetFriendRequest(Result result);
    static void GetFriendlyMatchList(Result result);
    static void AcceptFriend(std::string_view id, Result result);
    static void RejectRequest(std::string_view rel_id, Result result);
    static void RemoveFriend(std::string_view rel_id, std::string_view friend_userid, Result result);
    static void SendMsg(std::string_view rel_id, std::string_view msg, std::string_view friend_userId, int chat_unit,
                        Result resultt);
    static void ChatHistory(std::string_view rel_id, Result result);
    static void IsVIPChat(std::string_view userid, Result result);
    static void MyRequest(Result result);
    /// Over HTTP, from the friend-list server.
    static void GetFriendList(const Component* owner, Http::Callback result);

private:
    void onCreate() override { ins = this; }
    void onStart() override;
};

}  // namespace pertasa
