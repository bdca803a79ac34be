// The server calls that several modes share: match reports, the rating, other users and the first squad.

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "engine/core/prize_tables.h"
#include "game/frame/back_button.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/match/match_controller.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/online_search.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/progress/profile_window.h"
#include "game/rally/team_handler.h"
#include "game/records/local_data.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/server/gift_windows.h"
#include "game/server/leaderboard_client.h"
#include "game/tournaments/classic_tournament.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

namespace {

// Shown when the server did not accept a result, whether of a match or of a classic tournament.
constexpr std::string_view kNotSaved = "امتیاز شما ذخیره نشد";
constexpr std::string_view kLastServerKey = "LastSRVSelectedPlayer";
constexpr std::string_view kHomeNation = "IRI";
// With this type EndMath records its arguments but reports nothing to the server.
constexpr int kNoMatchType = -1;
constexpr int kQuickBagSeconds = prizes::kFirstBagSeconds;

// Dereferences without a check, so the Connector and its main menu must exist before any report
// here touches the menu.
MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

// Picks the cards a report counts as played. During a match they come from HomeTeam, or are none
// if that team is missing; without a match they are the first arange::kSize cards of `team`.
std::vector<std::string> playedCardIds(const teamdata& team) {
    const Ref<GamePlayCtrl> match = Connector::ins->gamePlayCtrl;
    if (match) return match->HomeTeam ? match->HomeTeam->GetPlayed_Player() : std::vector<std::string>();
    std::vector<std::string> ids = team.playerIds();
    // The minimum stops resize from padding a short team with empty ids: a team with fewer than
    // arange::kSize cards keeps its own count.
    ids.resize(std::min<std::size_t>(ids.size(), arange::kSize));
    return ids;
}

/// One star of the home nation, one from abroad, and five other foreign cards.
PlayerList drawFirstSquad() {
    using enum PlayerPost;
    constexpr int kStars = 2;
    PlayerList squad;
    PlayerMainData::Ids drawn;
    // The order matters, because the star flag compares the squad's size before the push. S sees 0
    // and the first WH sees 1, so both are stars; the second WH sees 2 and is not.
    for (const PlayerPost post : {S, WH, WH, MB, MB, OH, L}) {
        squad.push_back(cardTable().GetOnePlayerWithPost("", kHomeNation, drawn, post, std::ssize(squad) < kStars));
        // Each later draw receives the ids taken so far, including the draw of the home star
        // below.
        drawn.push_back(squad.back()->id);
    }
    // A reference to the slot, so the new star replaces the old one in place and is drawn for the
    // same post. The squad keeps its seven posts in order.
    PlayerPtr& star = squad.at(rng().range(0, kStars));
    star = cardTable().GetOnePlayerWithPost(kHomeNation, "", drawn, star->post, true);

    // The drawn cards come from the shared card table, so levels are set on copies and the table
    // keeps its own values.
    squad = copyCards(squad);
    for (const PlayerPtr& card : squad) {
        card->level = 1;
        card->FullAbityByLevel();
    }
    return squad;
}

}  // namespace

// Draws the squad locally and sends it to the server, but adds it to the user's team only once the
// server accepts it. After a failure the team is unchanged, and another call draws a new squad.
void Authorization::GetFirstPlayer() {
    const PlayerList squad = drawFirstSquad();
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "AddPlayer", Json::object({{"listplayer", toServerCards(squad)}}), this, [this, squad](const Reply& reply) {
            endLoading();
            if (!reply.ok()) return showNetworkProblem("GetFirstPlayer", this, false);
            user.MyTeam.players.insert(user.MyTeam.players.end(), squad.begin(), squad.end());
            // The arrangement is built from the team, so the cards must be inserted first; the
            // team is then synced with that arrangement.
            user.MyArrange = user.MyTeam.MakeArange();
            user.MyTeam.SyncWitchArange(user.MyArrange);
            ObjectPooling::ins->implant_InputUserName({});
        });
}

void Authorization::EndMath(int LastMatchType, int point) {
    // Both values are stored even when nothing is sent. onMatchReported receives only the reply
    // and reads the point back from EndMath_point.
    EndMath_LastMatchType = LastMatchType;
    EndMath_point = point;
    if (LastMatchType == kNoMatchType) return;

    const Ref<OnlineSeacrh> search = ObjectPooling::ins->implant_onlineSeacrh();
    // A point of 1 or more shows a home win; 0 or less shows an away win.
    point >= 1 ? search->HomeWin() : search->AwayWin();
    menuLoading().StartWhiteLoading();
    const Json body = Json::object({{"played_Player", Json::arrayOf(playedCardIds(user.MyTeam))},
                                    {"playerSpirite", user.MyTeam.SpiriteToJson()},
                                    {"point", point},
                                    {"type", LastMatchType},
                                    {"usedCoin", 0}});
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("endmatch", body, this,
                                                   [this](const Reply& reply) { onMatchReported(reply); });
}

// Takes the server's totals as the new truth instead of adding the point locally. A failed reply,
// or one that is not an object, changes no total and shows the not-saved message.
void Authorization::onMatchReported(const Reply& reply) {
    endLoading();
    const Json totals = reply.json();
    if (!reply.ok() || !totals.isObject()) return showMessage("AddPoint", kNotSaved, MsgBoxType::info, this, false);

    user.xp = totals["xp"].asInt();
    menu().topMenu->UpdateXP();
    menu().topMenu->Setcoin(totals["coin"].asInt());
    // A total of -1 means no new value: a score of 120 stays 120 on -1 and becomes 135 on 135.
    const auto take = [&](std::string_view key, int& score) {
        if (totals[key].asInt() != -1) score = totals[key].asInt();
    };
    take("KZL19_DayLeaderBoard", user.KZL19_DayLeaderBoard);
    take("KZL19_WeakLeaderBoar", user.KZL19_WeakLeaderBoar);
    take("KZL19_TotalLeaderBoard", user.KZL19_TotalLeaderBoard);
    HandelRankingDay();

    // Counts wins from the one that earns the first bag. With OnboaringMacthcount at 2 the
    // threshold is 5: win 4 gives -1 and no bag, win 5 gives 0 and the bag with kQuickBagSeconds,
    // and win 6 gives 1 and a bag with 0 passed as its seconds. A match without points gives no
    // bag.
    const int winsPastFirstBag = user.userMetaData.WinMatchCount - (Connector::ins->OnboaringMacthcount + 3);
    if (EndMath_point > 0 && winsPastFirstBag >= 0) {
        Connector::ins->bag_Reward_System->Take_ONE_BAG(winsPastFirstBag == 0 ? kQuickBagSeconds : 0, false);
    }
}

void Authorization::HandelRankingDay() {
    // Saved before the request, because the reply overwrites the rank and SetRank needs both the
    // old and the new one.
    const int previous = user.KZL19_DayLeaderBoard_rank;
    UlmoraLeaderBoard(UlmoraLeaderBoard::kDay)
        .GetPlayerRankInBackground(this, [this, previous](const UlmoraLeaderBoardResponse& response) {
            // An empty answer keeps the known rank and leaves the result window as it is.
            if (response.AllRank.empty()) return;
            user.KZL19_DayLeaderBoard_rank = response.AllRank.front().rank;
            // The user may have closed the result by now.
            if (const Ref<Node> result = ObjectPooling::ins->lastOpened("onlineSeacrh")) {
                result->get<OnlineSeacrh>()->SetRank(previous, user.KZL19_DayLeaderBoard_rank);
            }
        });
    PointMe(false);
}

void Authorization::endClassicTrnment(int Type, int point, const PlayerList& AllChanedPlayer) {
    // The tournament page and its back button are set before the request, so the player is already
    // there whether or not the report succeeds.
    show(menu().root_Tour);
    menu().topMenu->backBtn->ChegeStatus(BackBtn::BackType::TourRoot);
    last_ChanedPlayer = AllChanedPlayer;
    EndMath_LastMatchType = Type;
    EndMath_point = point;

    menuLoading().StartWhiteLoading();
    const Json body = Json::object({{"point", point}, {"type", Type}, {"played", toServerCards(AllChanedPlayer)}});
    // Captures by value: the reply comes later, when the caller's card list may be gone.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("endClassicTrnment", body, this, [=, this](const Reply& reply) {
        endLoading();
        if (!reply.ok()) return showMessage("endClassicTrnment", kNotSaved, MsgBoxType::info, this, false);
        // Skill counts are applied only after the server has accepted the result. A failure
        // returns above, which also leaves the stored SetLast_Classic entry in place; for Type 1
        // that key is SetLast_Classic_1.
        for (const PlayerPtr& card : AllChanedPlayer) user.MyTeam.ApplayPlayer_SkillCount(*card);
        store().erase(fmt::format("SetLast_Classic_{}", Type));
        (Type == 1 ? menu().root_Tour->Tour1 : menu().root_Tour->Tour2)->UpdateTor(Type, point);
    });
}

// Gives the running match up by writing a lost score into it and leaving. Does nothing outside a
// match, and with `isrobor` set it acts only in a robot game.
void Authorization::LossGame(bool isrobor) {
    Connector& hub = *Connector::ins;
    if (!hub.InMatch || (isrobor && !RealtimeGameCtrl::ins->RobotGame)) return;
    GamePlayCtrl& match = *hub.gamePlayCtrl;
    if (match.MatchType == MatchType::National) {
        // The 7 goes in the last field when the player has the home team and in the middle one
        // otherwise. All three sets are replaced by this same score, whatever was played.
        const Set lost = match.PlayerTeam == match.HomeTeam ? Set{0, 0, 7} : Set{0, 7, 0};
        match.PlayedMatch.sets.assign(3, lost);
    } else {
        match.PlayedMatch.sets.at(0) = {0, 0, 10};
    }
    // The score is written before either call, so both leave a match that already holds the lost
    // result.
    hub.BackToMain();
    match.BackToMenu();
}

// Sends and forgets: there is no owner and no reply handler, so a failure shows nothing to the
// player.
void Authorization::UpdateTeamMMR() {
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("UpdateMMR", Json::object({{"mmr", user.MyTeam.TeamPower()}}),
                                                   nullptr, {});
}

void Authorization::GetOtherTeamProfile(std::string_view userID) {
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "OtherUserData", Json::object({{"userid", userID}}), this, [](const Reply& reply) {
            endLoading();
            const Json other = reply.json();
            if (!reply.ok() || !other.has("user")) return showMessage("", "", MsgBoxType::info, nullptr, false);
            // Everything is decoded into local objects inside the window's initializer, so the
            // signed-in user's own data is not touched. `other` is captured by value to outlive
            // the reply.
            ObjectPooling::ins->implant_otherTeamProfile([other](OtherTeamProfile& window) {
                UlmoraUser account;
                account.FromJson(other["user"]);
                teamdata team;
                team.init_with_json(other["MyTeam"]);
                // Assigned after init_with_json, so the list from the reply's "players" is the one
                // the window gets.
                team.players = readServerCards(other["players"]);
                UserMetaData counters;
                counters.Init(other["MetaData"]);
                window.Init(team, account, counters, other["cups"]);
            });
        });
}

void Authorization::Set_LastSRVSelectedPlayer(std::string_view x) {
    store().setString(kLastServerKey, x);
}

std::string Authorization::Get_LastSRVSelectedPlayer() {
    // Gives the text "null" when nothing was stored, so callers must compare with that word and
    // not test for an empty string.
    return store().getString(kLastServerKey, "null");
}

}  // namespace pertasa
