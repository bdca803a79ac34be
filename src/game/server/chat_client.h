#pragma once

#include "engine/net/http.h"
#include "engine/net/reply_queue.h"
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

    bool DebugMode = false;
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
    /// Over HTTP, from the friend-list server; the reply passes this client's own queue.
    static void GetFriendList(const Component* owner, Http::Callback result);
    /// Runs an action, from any thread, on the main thread in this client's next drain.
    static void Enqueue(ReplyQueue::Action action) { _executionQueue.Enqueue(std::move(action)); }

private:
    static inline ReplyQueue _executionQueue;

    void onCreate() override;
    void update() override { _executionQueue.drain(); }
    void onStart() override;
};

}  // namespace pertasa
