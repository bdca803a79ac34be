/*
 * Reads leaderboards and reports event scores through UlmoraBackEnd::post. The four public queries
 * differ only in the type they ask for and in whose id they send; query() posts the request, turns
 * the reply into rows and calls back. A failed request reaches the same callback with an empty
 * list, so callers must cope with having no rows.
 */
#include "game/server/leaderboard_client.h"

#include "game/server/backend_client.h"

namespace pertasa {

namespace {

const std::string& ownId() {
    return UlmoraBackEnd::Ins->CurrentUser.UserId;
}

UlmoraLeaderBoardRank readRow(const Json& json) {
    UlmoraLeaderBoardRank row{json["rank"].asInt(), json["userid"].asString(), json["username"].asString(),
                              json["score"].asInt()};
    // The avatar stays unset when the row has none, so a reader can tell a missing avatar from a
    // default one.
    if (json.has("avatar")) row.avatar.emplace().From_json(json["avatar"]);
    row.level = json["level"].asInt();
    row.MyTeam.init_with_json(json["MyTeam"]);
    return row;
}

void query(std::string_view type, std::string_view userid, std::string_view board, const Component* owner,
           UlmoraLeaderBoard::Callback result) {
    // The views are used up here, while the body is built, so the callback holds none of them and
    // the caller's strings may go once query() returns.
    const Json body = Json::object({{"type", type}, {"userid", userid}, {"leaderBoard", board}});
    UlmoraBackEnd::Ins->post("leaderboard", body, owner,
                             [result = std::move(result)](const Reply& reply) {
                                 UlmoraLeaderBoardResponse response{reply};
                                 // A failed reply is replaced by a null value, whose "data" yields
                                 // no rows; its body isn't read as a ranking.
                                 const Json json = reply.ok() ? reply.json() : Json();
                                 for (const Json& row : json["data"]) response.AllRank.push_back(readRow(row));
                                 // Called whatever the status; the reply travels along in the
                                 // response for callers that need to know.
                                 result(response);
                             },
                             {UlmoraBackEnd::SentLine::none, UlmoraBackEnd::ReplyLines::standing});
}

}  // namespace

void UlmoraLeaderBoard::GetPlayerRankInBackground(const Component* owner, Callback result) const {
    query("one", ownId(), Id, owner, std::move(result));
}

// The same query as for the user's own rank, but with the given id in place of ownId().
void UlmoraLeaderBoard::GetOtherPlayerRankInBackground(std::string_view userid, const Component* owner,
                                                       Callback result) const {
    query("one", userid, Id, owner, std::move(result));
}

void UlmoraLeaderBoard::GetTopPlayersInBackground(const Component* owner, Callback result) const {
    query("top", ownId(), Id, owner, std::move(result));
}

void UlmoraLeaderBoard::GetPlayersAroundMeInBackground(const Component* owner, Callback result) const {
    query("aroundme", ownId(), Id, owner, std::move(result));
}

void UlmoraGameEvent::SendInBackground(int Score, const Component* owner, Http::Callback result) const {
    const Json body = Json::object({{"eventname", eventname}, {"userid", ownId()}, {"score", Score}});
    // Naming only the first field leaves the reply lines at their default, ReplyLines::timed.
    UlmoraBackEnd::Ins->post("addscore", body, owner, std::move(result), {UlmoraBackEnd::SentLine::address});
}

}  // namespace pertasa
