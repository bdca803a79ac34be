/*
 * Reads tournament and match-history records from JSON and keeps the lists of them up to date.
 * TornomentCenter holds the tournaments and the creators' teams; it finds entries by id and
 * replaces them in place. A tournament can also draw up its own matches from the users who joined.
 */
#include "game/records/legacy_records.h"

#include "game/records/lists.h"

namespace pertasa {
namespace {

constexpr std::size_t kHistoryLength = 10;

}  // namespace

// The single fields fall back on their present values, so a partial reply leaves the others as
// they were. The two lists are read anew each time.
void tornoment::init_with_json(const Json& s) {
    id = s["_id"].asString(id);
    capcity = s["capcity"].asInt(capcity);
    creatoruserid = s["creatoruserid"].asString(creatoruserid);
    len = s["len"].asInt(len);
    name = s["name"].asString(name);
    rewardtype = s["rewardtype"].asInt(rewardtype);
    tornomentstartunix = s["tornomentstartunix"].asInt(tornomentstartunix);
    joineduserid = stringList(s["joineduserid"]);
    matchs = readRecords(s["matchs"], &Match::FromJson);
}

// `capcity`, `len` and `tornomentstartunix` are not written.
Json tornoment::ToJson() const {
    return Json::object({{"_id", id},
                         {"creatoruserid", creatoruserid},
                         {"name", name},
                         {"rewardtype", rewardtype},
                         {"joineduserid", Json::arrayOf(joineduserid)},
                         {"matchs", Json::arrayOf(matchs, &Match::ToJson)}});
}

// A match counts as played once it has sets. A tournament without matches counts as ended.
bool tornoment::ISAllMatchEnd() const {
    return std::ranges::none_of(matchs, [](const Match& match) { return match.sets.empty(); });
}

// Pairs each user once with every later one: a, b, c, d give ab, ac, ad, bc, bd, cd, numbered 0 to
// 5 by the count of matches so far. Earlier matches and their sets are lost, and fewer than two
// users give none.
void tornoment::FullMatch() {
    matchs.clear();
    for (auto home = joineduserid.begin(); home != joineduserid.end(); ++home) {
        for (auto away = home + 1; away != joineduserid.end(); ++away) {
            matchs.emplace_back(*home, *away, static_cast<int>(matchs.size()), 0);
        }
    }
}

void TornomentTeamData::InitJson(const Json& J) {
    id = J["_id"].asString();
    userid = J["userid"].asString();
    username = J["username"].asString();
    onesignal_userid = J["onesignal_userid"].asString();
    team.init_with_json(J["teamdata"]);
}

// Replaces both lists, so pointers from GetTor and positions from GetTeamDataForCreator must not
// be kept across it.
void TornomentCenter::Init(const Json& s) {
    All_Tornoment = readRecords(s["RES"], &tornoment::init_with_json);
    Tornoment_Team_Data = readRecords(s["CreatorTeam"], &TornomentTeamData::InitJson);
}

// Gives the position of the user's last entry, or -1 when there is none, which callers must check
// before using it as an index.
int TornomentCenter::GetTeamDataForCreator(std::string_view id) const {
    int position = static_cast<int>(Tornoment_Team_Data.size()) - 1;
    while (position >= 0 && Tornoment_Team_Data.at(position).userid != id) --position;
    return position;
}

// The pointer leads into `All_Tornoment` and holds only until that list changes; null when the id
// is unknown.
tornoment* TornomentCenter::GetTor(std::string_view tid) {
    const auto found = std::ranges::find(All_Tornoment.rbegin(), All_Tornoment.rend(), tid, &tornoment::id);
    return found == All_Tornoment.rend() ? nullptr : &*found;
}

// An unknown tournament or match id changes nothing; no match is added.
void TornomentCenter::UpdateMatch(std::string_view tid, const Match& m) {
    tornoment* tournament = GetTor(tid);
    if (!tournament) return;
    std::ranges::replace(tournament->matchs, m.matchid, m, &Match::matchid);
}

// Replaces only a tournament that is already in the list; a new one is not added.
void TornomentCenter::ApplayTor(const tornoment& t) {
    std::ranges::replace(All_Tornoment, t.id, t, &tornoment::id);
}

void TornomentCenter::removeTor(std::string_view tid) {
    // The id is copied because `tid` may view the id of a tournament in this very list, and
    // erasing moves the elements about.
    std::erase_if(All_Tornoment, [id = std::string(tid)](const tornoment& tournament) { return tournament.id == id; });
}

void zarbdari::init_with_json(const Json& s) {
    Gr_A_1 = s["Gr_A_1"].asString();
    Gr_A_2 = s["Gr_A_2"].asString();
    Gr_B_1 = s["Gr_B_1"].asString();
    Gr_B_2 = s["Gr_B_2"].asString();
    matchs = readRecords(s["matchs"], &Match::FromJson);
}

// Unlike tornoment, this passes no present values as fallbacks.
void my_tornoment_state::init_with_json(const Json& s) {
    championcount = s["championcount"].asInt();
    joincount = s["joincount"].asInt();
    nowtornoment = intList(s["nowtornoment"]);
}

void match_history_List::Init(const Json& J) {
    teamname = J["teamname"].asString();
    logoid = J["logoid"].asInt();
    setwin = J["setwin"].asInt();
    setloss = J["setloss"].asInt();
    userid = J["userid"].asString();
}

void match_history::Init(const Json& J) {
    loss = J["loss"].asInt();
    win = J["win"].asInt();
    dayGoalOpen = J["dayGoalOpen"].asInt();
    dayGoalTakeReward = J["dayGoalTakeReward"].asInt();
    openNextdayGoal = J["openNextdayGoal"].asInt();
    history = readRecords(J["history"], &match_history_List::Init);
}

// The new match goes to the end and the oldest leaves from the front: with ten kept, the eleventh
// pushes out the first. `win` and `loss` go on counting the matches that have dropped out.
void match_history::AddRunTime(int w, int l, const match_history_List& F) {
    history.push_back(F);
    if (history.size() > kHistoryLength) history.erase(history.begin());
    win += w;
    loss += l;
}

}  // namespace pertasa
