// Friendships, their chat, and invitations to a friendly duel. A request and the friendship that it becomes share
// one id.

#include <algorithm>

#include "backend/realtime/duels.h"
#include "backend/road.h"

namespace pertasa::backend {

namespace {

// Counted in bytes, since textOf compares the size of a std::string. A longer message is refused,
// not cut.
constexpr std::size_t kLongestMessage = 1000;
constexpr int kMessagesKept = 200;
constexpr int kFullMatch = 0;

/// A row of the friendships table, seen by one of its two users.
struct Friendship {
    std::string id, other;
    bool accepted, askedByMe;
};

// A pair of users shares one row, whoever asked, so both columns are searched and the other user
// is read from the one that does not hold `userId`. A row with asker a and asked b gives a {other
// b, askedByMe true} and b {other a, askedByMe false}.
std::vector<Friendship> friendshipsOf(Core& core, const std::string& userId) {
    std::vector<Friendship> list;
    for (const Json& row :
         core.database.query("SELECT * FROM friendships WHERE asker = ?1 OR asked = ?1 ORDER BY rowid", {userId})) {
        const bool askedByMe = row["asker"].asString() == userId;
        list.push_back(
            {row["id"].asString(), row[askedByMe ? "asked" : "asker"].asString(), row["accepted"].asBool(), askedByMe});
    }
    return list;
}

/// The sender's own friendship or open request whose `field` is what the event gives under `key`.
Friendship require(const Event& event, std::string Friendship::*field, std::string_view key, bool accepted) {
    const auto list = friendshipsOf(event.core, event.userId);
    const auto found = std::ranges::find(list, textOf(event.data[key]), field);
    // The state must match too: a request cannot be used as a friendship, nor a friendship be
    // accepted a second time.
    if (found == list.end() || found->accepted != accepted) throw Refusal::badRequest("not yours");
    return *found;
}

Json describe(Core& core, const std::string& id, const std::string& userId) {
    return Json::object({{"rel_id", id},
                         {"user", core.accounts.byId(userId).value().publicRecord()},
                         {"online", core.hub.isOnline(userId)}});
}

template <class Wanted>
Json listWhere(Core& core, const std::string& userId, Wanted wanted) {
    Json list = Json::array();
    for (const Friendship& friendship : friendshipsOf(core, userId)) {
        if (wanted(friendship)) list.push(describe(core, friendship.id, friendship.other));
    }
    return list;
}

// The other user is told about the sender, hence event.userId and not friendship.other as in
// listWhere. The empty result is acknowledged as "ok".
Json tell(const Event& event, const Friendship& friendship, std::string_view name) {
    event.core.hub.emit(friendship.other, name, describe(event.core, friendship.id, event.userId));
    return {};
}

Json requestFriend(const Event& event) {
    const std::string other = textOf(event.data["friend_userid"]);
    if (other == event.userId || !event.core.accounts.byId(other)) throw Refusal::badRequest("no such user");
    // A row in either direction, open or accepted, ends the matter with an "ok" and no second
    // notice. So a pair does not gain a second row here, and `require` can look a friendship up by
    // the other user alone.
    if (std::ranges::count(friendshipsOf(event.core, event.userId), other, &Friendship::other) > 0) return {};
    const Friendship made{event.core.newId(), other, false, true};
    // The values go in by position and must keep step with the table's columns. 0 and NULL start
    // the row as not accepted and without an inviter.
    event.core.database.execute("INSERT INTO friendships VALUES (?, ?, ?, 0, NULL)", {made.id, event.userId, other});
    return tell(event, made, "listener_RequestFriend");
}

template <bool AskedByMe>
Json openRequests(const Event& event) {
    // With AskedByMe false these are the requests that wait for the user's own answer. The list is
    // dumped, so the acknowledgement carries JSON as a text and not as an array.
    return listWhere(event.core, event.userId,
                     [](const Friendship& f) { return !f.accepted && f.askedByMe == AskedByMe; })
        .dump();
}

Json acceptFriend(const Event& event) {
    const Friendship request = require(event, &Friendship::id, "id", false);
    // The asker can look up the same id through MyRequest, so without this line a user could
    // accept a request of their own.
    if (request.askedByMe) throw Refusal::badRequest("not yours");
    event.core.database.execute("UPDATE friendships SET accepted = 1 WHERE id = ?", {request.id});
    return tell(event, request, "listener_AcceptFriend");
}

// `accepted` is the state that the row must be in: false for RejectRequest, true for RemoveFriend.
// Either of the two users may end it, so an asker can also withdraw an open request.
Json end(const Event& event, bool accepted, std::string_view notice) {
    const Friendship friendship = require(event, &Friendship::id, "rel_id", accepted);
    event.core.database.execute("DELETE FROM friendships WHERE id = ?", {friendship.id});
    event.core.database.execute("DELETE FROM messages WHERE rel_id = ?", {friendship.id});
    return tell(event, friendship, notice);
}

Json sendMessage(const Event& event) {
    const Friendship friendship = require(event, &Friendship::id, "rel_id", true);
    const std::string text = textOf(event.data["msg"], kLongestMessage);
    if (text.empty()) throw Refusal::badRequest("empty");
    Database& database = event.core.database;
    // RETURNING hands back the row as stored, and both the friend's event and the sender's
    // acknowledgement are made from it.
    const Json message = database.first("INSERT INTO messages VALUES (?, ?, ?, ?) RETURNING *",
                                        {friendship.id, event.userId, text, event.core.now().text()});
    // Keeps the newest messages of this friendship by rowid: when the 201st arrives, the oldest
    // goes.
    database.execute(
        "DELETE FROM messages WHERE rel_id = ?1 AND rowid NOT IN "
        "(SELECT rowid FROM messages WHERE rel_id = ?1 ORDER BY rowid DESC LIMIT ?2)",
        {friendship.id, kMessagesKept});
    event.core.hub.emit(friendship.other, "listener_ResiveMsg", message);
    return message.dump();
}

Json chatHistory(const Event& event) {
    const Friendship friendship = require(event, &Friendship::id, "rel_id", true);
    return Json::arrayOf(
               event.core.database.query("SELECT * FROM messages WHERE rel_id = ? ORDER BY rowid", {friendship.id}))
        .dump();
}

// An invitation is stored on its friendship, as the id of the friend who made it.

Json invite(const Event& event) {
    const Friendship friendship = require(event, &Friendship::other, "friendUserId", true);
    // There is room for one inviter per friendship, so a later invitation replaces an earlier one,
    // even the friend's. It stays stored when the friend is away and the event below is dropped;
    // `invitations` can list it later.
    event.core.database.execute("UPDATE friendships SET inviter = ? WHERE id = ?", {event.userId, friendship.id});
    event.core.hub.emit(friendship.other, "FriendlyMatchRequest",
                        describe(event.core, friendship.id, event.userId)
                            .set("requestId", friendship.id)
                            .set("forRematch", event.data["forRematch"].asBool()));
    return Json::object({{"requestId", friendship.id}});
}

Json invitations(const Event& event) {
    const auto toEntry = [&](const Json& row) {
        return describe(event.core, row["id"].asString(), row["inviter"].asString()).set("requestId", row["id"]);
    };
    // Rows without an invitation drop out as well, because comparing NULL with != is not true in
    // SQL. So `inviter` names a user in each row that toEntry gets.
    return Json::arrayOf(
        event.core.database.query("SELECT * FROM friendships WHERE (asker = ?1 OR asked = ?1) AND inviter != ?1",
                                  {event.userId}),
        toEntry);
}

Friendship takeInvitation(const Event& event) {
    Friendship friendship = require(event, &Friendship::id, "requestId", true);
    // Checks and clears in one statement. No row changes when there is no invitation or when it is
    // the sender's own, so each can be answered once, and only by the friend who was invited.
    if (event.core.database.execute("UPDATE friendships SET inviter = NULL WHERE id = ? AND inviter = ?",
                                    {friendship.id, friendship.other}) == 0) {
        throw Refusal::badRequest("no invitation");
    }
    return friendship;
}

Json acceptInvitation(const Event& event) {
    const Friendship friendship = takeInvitation(event);
    // The invitation is already spent. As "busy" is returned and not thrown, the transaction still
    // commits, and a new try needs a new invitation.
    if (event.core.hub.duels().arrange(friendship.other, event.userId, kFullMatch)) return {};
    event.core.hub.emit(event.userId, "FriendlyMatch_fail", Json::object({{"requestId", friendship.id}}));
    return "busy";
}

Json pushId(const Event& event) {
    const Friendship friendship = require(event, &Friendship::other, "userId", true);
    return event.core.accounts.byId(friendship.other).value().profile["onesignal_userid"].asString();
}

Json friendList(Call& call) {
    if (call.text("userid") != call.account.id) throw Refusal::status(401, "invalid token");
    return Json::object(
        {{"data", listWhere(call.core, call.account.id, [](const Friendship& f) { return f.accepted; })}});
}

const Function friendListFunction("/word/v1/GetFriendList", friendList);

// Each element registers itself as it is constructed. The lambdas must capture nothing, as
// EventHandler::Run is a plain function pointer.
const EventHandler events[] = {
    {"FriendRequest", requestFriend},
    {"GetFriendRequest", openRequests<false>},
    {"MyRequest", openRequests<true>},
    {"AcceptFriend", acceptFriend},
    {"RejectRequest", [](const Event& event) { return end(event, false, "listener_RejectRequest"); }},
    {"RemoveFriend", [](const Event& event) { return end(event, true, "listener_RemoveFriend"); }},
    {"SendMsg", sendMessage},
    {"ChatHistory", chatHistory},
    {"IsVIPChat", [](const Event&) { return Json(false); }},
    {"Send_FriendlyMatch", invite},
    {"FriendlyMatchList", invitations},
    {"Accept_FriendlyMatch", acceptInvitation},
    {"Reject_FriendlyMatch",
     [](const Event& event) { return tell(event, takeInvitation(event), "FriendlyMatch_reject"); }},
    {"Get_PusheId", pushId},
    {"OnlineState", [](const Event& event) { return Json(event.core.hub.isOnline(textOf(event.data["userid"]))); }},
};

}  // namespace

}  // namespace pertasa::backend
