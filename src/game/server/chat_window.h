#pragma once

#include <string>
#include <vector>

#include "game/frame/closable.h"
#include "game/frame/message_box.h"
#include "game/server/account.h"
#include "game/server/chat_client.h"

namespace pertasa {

class ScrollView;
class TextInput;

/// One message of a chat.
class MsgNode : public Component {
public:
    void bind(Binder& b) override;
    /// The user's own message and the friend's show alike; their rows differ by template.
    void ShowForMe(const UlmoraChat::Chat_Msg& M) { show(M); }
    void ShowForFriend(const UlmoraChat::Chat_Msg& M) { show(M); }

private:
    void show(const UlmoraChat::Chat_Msg& message);

    Ref<Label> msg, time;
};

/// The chat with one friend.
class ChatWindows : public Component, public MsgReceiver, public IClosabeUI {
public:
    std::vector<UlmoraChat::Chat_Msg> ALLMsg;
    /// Chats have no paid kind yet: the mark is hidden and the flag stays false.
    Ref<Node> FrVIPCht;
    bool IsVIPChat = false;

    void bind(Binder& b) override;
    void Init(std::string rel_id, const UlmoraUser& Fruser);
    void SendMSG();
    void InsertOneMSg(const UlmoraChat::Chat_Msg& message);
    void RemoveFriend();
    void MsgCallback(const MsgResult& res) override;
    void GetIsVIPChat() { IsVIPChat = false; }
    void Close() override { setActive(false); }

private:
    void update() override;
    void onDisable() override { stopWaiting(); }

    void DRAW();
    /// The newest message seen in this chat.
    void rememberNewest();
    /// The overlay is up until the answer comes or the socket goes.
    void startWaiting();
    void stopWaiting();

    Ref<Label> UserNametxt;
    Ref<ScrollView> BAR;
    Ref<TextInput> MSGBox;
    Ref<Node> My_Obj, Friend_Obj, empty_;
    std::string Myrel_id;
    UlmoraUser Freinduser;
    bool waiting_ = false;
};

}  // namespace pertasa
