/*
 * Runs the chat window for one friend: it loads the history, draws a row for each message, sends
 * new messages and ends the friendship after a question. ALLMsg is the source of what is shown,
 * and DRAW rebuilds the rows from it after each change. Requests go out through UlmoraChat, and
 * their answers are wrapped in whileAlive because the window may be gone by then. The loading
 * overlay is tied to waiting_, which an answer, a lost socket or the closing of the window clears.
 */
#include "game/server/chat_window.h"

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "game/frame/loading.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(MsgNode);
PERTASA_SCRIPT(ChatWindows);

namespace {

constexpr int kChatUnit = 1;

}  // namespace

void MsgNode::bind(Binder& b) {
    b.field("msg", msg);
    b.field("time", time);
}

void MsgNode::show(const UlmoraChat::Chat_Msg& message) {
    msg->setText(message.msg);
    time->setText(message.date);
    setActive(true);
}

void ChatWindows::bind(Binder& b) {
    b.field("title", UserNametxt);
    b.field("BAR", BAR);
    b.field("MSGBox", MSGBox);
    b.field("My_Obj", My_Obj);
    b.field("Friend_Obj", Friend_Obj);
    b.field("empty", empty_);
    b.field("FrVIPCht", FrVIPCht);
    b.action("SendMSG", &ChatWindows::SendMSG);
    b.action("RemoveFriend", &ChatWindows::RemoveFriend);
}

// Can be called again for another friend: the old messages are cleared and drawn away first, so
// they aren't seen under the new name while the history loads.
void ChatWindows::Init(std::string rel_id, const UlmoraUser& Fruser) {
    FrVIPCht->setActive(false);
    UserNametxt->setText(Fruser.Username);
    Myrel_id = std::move(rel_id);
    Freinduser = Fruser;
    ALLMsg.clear();
    DRAW();

    startWaiting();
    UlmoraChat::ChatHistory(Myrel_id, whileAlive([this](const std::string& history) {
                                ALLMsg.clear();
                                stopWaiting();
                                for (const Json& message : Json::parse(history)) ALLMsg.emplace_back(message);
                                // With an empty history there is no last element for
                                // rememberNewest to read, so the stored date is left alone.
                                if (!ALLMsg.empty()) rememberNewest();
                                DRAW();
                                IsVIPChat = false;
                            }));
    setActive(true);
}

void ChatWindows::DRAW() {
    // All rows are built anew, so the old ones must go first or each message would show twice.
    BAR->content().destroyChildren();
    for (const auto& message : ALLMsg) {
        // Ownership is decided by the sender's id, which picks the template to copy.
        const bool isOwn = message.sender == UlmoraBackEnd::Ins->CurrentUser.UserId;
        MsgNode& row = *(isOwn ? My_Obj : Friend_Obj)->copy(BAR->content())->get<MsgNode>();
        isOwn ? row.ShowForMe(message) : row.ShowForFriend(message);
    }
    empty_->setActive(ALLMsg.empty());
    BAR->setPosition(0);
}

void ChatWindows::rememberNewest() {
    // Kept per relation: for the relation "42" the key is "LastMSG:42". ALLMsg must not be empty
    // here.
    store().setString("LastMSG:" + Myrel_id, ALLMsg.back().date);
}

void ChatWindows::SendMSG() {
    if (MSGBox->text().empty()) return;
    UlmoraChat::SendMsg(Myrel_id, MSGBox->text(), Freinduser.UserId, kChatUnit,
                        whileAlive([this](const std::string& stored) {
                            const Json message = Json::parse(stored);
                            // Anything but an object means the message wasn't stored. The input
                            // keeps its text then, so the user can send it again.
                            if (!message.isObject()) return showNetworkProblem();
                            MSGBox->setText("");
                            // The row is made from what the server returned, so its date is the
                            // server's and not the device's.
                            InsertOneMSg(UlmoraChat::Chat_Msg(message));
                        }));
}

void ChatWindows::InsertOneMSg(const UlmoraChat::Chat_Msg& message) {
    ALLMsg.push_back(message);
    DRAW();
    rememberNewest();
}

void ChatWindows::RemoveFriend() {
    showMessage("RemoveFriend", "آیا مایل به حذف دوست خود هستید؟", MsgBoxType::question, this, false);
}

// Receives the answers to message boxes and tells them apart by Key; a refusal changes nothing.
void ChatWindows::MsgCallback(const MsgResult& res) {
    if (res.Result && res.Key == "CHAT") Close();
    if (!res.Result || res.Key != "RemoveFriend") return;
    startWaiting();
    // Nothing stops the overlay here directly: Close() switches the window off, and onDisable then
    // calls stopWaiting().
    UlmoraChat::RemoveFriend(Myrel_id, Freinduser.UserId, whileAlive([this](const std::string&) { Close(); }));
}

void ChatWindows::startWaiting() {
    waiting_ = true;
    menuLoading().StartLoading();
}

void ChatWindows::stopWaiting() {
    // The exchange lets endLoading() run once per wait, though the answer, update() and
    // onDisable() may each come here.
    if (std::exchange(waiting_, false)) endLoading();
}

void ChatWindows::update() {
    // sendUserID turning false means the socket is gone and the answer may not come, so the
    // overlay would otherwise stay up.
    if (!waiting_ || UlmoraRealTimeClient::ins->sendUserID) return;
    stopWaiting();
    showNetworkProblem();
}

}  // namespace pertasa
