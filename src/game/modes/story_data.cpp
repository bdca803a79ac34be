/*
 * Turns the two story tables and the user's saved state into records that are looked up by step
 * index. Dividing an index by kStepsInProvince gives the province, and the remainder gives the
 * place in it. StoryDATA holds levels and progress, while StoryTeamGen builds each opponent on
 * request from its loaded table, so its init has to come before any lookup. Energy is not counted
 * up over time but computed from the last snapshot.
 */
#include "game/modes/story_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/core/key_value_store.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "game/records/local_data.h"
#include "game/records/server_data.h"

namespace pertasa {

namespace {

constexpr int kFaces = 162, kStoredOpponents = 7;
// The order matters twice: GeneratePlayer draws one card for each post, and GetTeam picks the post
// of a replacement by its position in the team.
constexpr std::array kDrawnPosts{PlayerPost::S,  PlayerPost::WH, PlayerPost::WH, PlayerPost::MB,
                                 PlayerPost::MB, PlayerPost::OH, PlayerPost::L};

StoryStep readStep(const Json& j) {
    StoryStep step{j["level"].asInt(), j["nam"].asString(), j["type"].asString(), j["time"].asInt(), {}};
    // A step of this type gets a win target ahead of its listed ones, so one listed target of a
    // known kind makes two in all.
    if (step.type == "challenge") step.challange.push_back({StepChallangeNam::win, 0});
    for (const Json& target : j["challenge"]) {
        if (const auto kind = target["nam"].tryEnum<StepChallangeNam>())
            step.challange.push_back({*kind, target["value"].asInt()});
    }
    return step;
}

// Returns a copy, because GetTeam overwrites the name, level and id of the card it receives.
PlayerPtr drawForeigner(PlayerPost post) {
    return cardTable().GetOnePlayerWithPost("", "IRI", {}, post, false)->copy();
}

}  // namespace

EnergySnapshot EnergySnapshot::fromJson(const Json& energy) {
    return {energy["Lastvalue"].asInt(), energy["lastEdit"].asInt(), energy["lastGift"].asInt()};
}

int EnergySnapshot::valueAt(int now, int maximum, int period) const {
    // In double, as a snapshot from the server may hold any number.
    const double elapsed = period == 0 ? 0 : std::trunc((static_cast<double>(now) - lastEdit) / period);
    // Only whole periods count. With Lastvalue 10, lastEdit 1000, period 60 and now 1150, two
    // points are added, giving 12. A period of 0 adds nothing, and a `now` before lastEdit can
    // lower the value.
    const double grown = Lastvalue + elapsed;
    // The gift is added after the limits of 0 and `maximum`, so it can lift the result above the
    // maximum: 34 grown points with a maximum of 30 and a gift of 5 give 35.
    return truncateToInt(lastGift + (grown < 0 ? 0 : std::min(grown, static_cast<double>(maximum))));
}

// Appends to allLevel without clearing it, so it is meant to run once per object.
void StoryDATA::Full(const Json& levels) {
    for (const Json& level : levels) {
        Storylevel& province = allLevel.emplace_back();
        province.id = level["id"].asInt();
        for (const Json& entry : level["steps"]) province.steps.push_back(readStep(entry));
    }
}

// Replaces the progress and leaves the levels alone, so a profile can be loaded again without
// reading the table. A negative step becomes 0, and repeated bag entries are kept once.
void StoryDATA::Init(const Json& storyMode, int maxEnergy) {
    step = std::max(0, storyMode["Step"].asInt());
    energy = storyMode.has("energy") ? EnergySnapshot::fromJson(storyMode["energy"])
                                     : EnergySnapshot{maxEnergy, serverNow(), 0};
    AllStart.clear();
    for (const Json& entry : storyMode["stars"]) AllStart.push_back({entry["level"].asInt(), entry["count"].asInt()});
    takedBag.clear();
    for (const Json& province : storyMode["takedBag"]) TakedBag_Add(province.asInt());
}

// Index 13 is province 2, place 1. Past the end the province is held at the last one while the
// place still follows the remainder: with three provinces, index 20 gives province 2, place 2.
// With no levels loaded the province becomes -1 and `at` throws, so Full has to come first.
const StoryStep& StoryDATA::stepAt(int index) const {
    const int province = std::min(index / kStepsInProvince, static_cast<int>(allLevel.size()) - 1);
    return allLevel.at(province).steps.at(index % kStepsInProvince);
}

StoryStep& StoryDATA::stepAt(int index) {
    // Casting const away is allowed here because this overload runs only on an object that is not
    // const.
    return const_cast<StoryStep&>(std::as_const(*this).stepAt(index));
}

int StoryDATA::GetMystart(int s) const {
    // Searches from the back, so the latest record of a step counts: after {4, 1} and {4, 3}, step
    // 4 has 3 stars. A step without a record has 0.
    const auto last = std::find_if(AllStart.rbegin(), AllStart.rend(), [s](auto& won) { return won.level == s; });
    return last == AllStart.rend() ? 0 : last->count;
}

int StoryDATA::TotalStars() const {
    return std::accumulate(AllStart.begin(), AllStart.end(), 0, [](int sum, auto& won) { return sum + won.count; });
}

bool StoryDATA::IsTakedBag(int x) const {
    return std::ranges::count(takedBag, x) > 0;
}

void StoryDATA::TakedBag_Add(int x) {
    if (!IsTakedBag(x)) takedBag.push_back(x);
}

void StoryTeamGen::init() {
    // The table is an array only once loaded, so a later call neither reads the file again nor
    // undoes a new deal of faces.
    if (!DB.isArray()) DB = readJsonFile(contentPath("data/story_teams.json"));
}

std::string StoryTeamGen::provinceName(int province) const {
    return DB[static_cast<std::size_t>(province)]["name"].asString();
}

// Splits the index as stepAt does, but without holding it at the last province.
const Json& StoryTeamGen::entryOf(int step) const {
    const auto index = static_cast<std::size_t>(step);
    return DB[index / kStepsInProvince]["teams"][index % kStepsInProvince];
}

teamdata StoryTeamGen::GetTeamWidoutPlayer(int Step) const {
    const Json& entry = entryOf(Step);
    teamdata team;
    // The list must start empty, as GetTeam derives the post of a drawn card from the number of
    // players added so far.
    team.players.clear();
    team.homeshirt = entry["Hkit"].asString();
    team.awayshirt = entry["Akit"].asString();
    team.teamname = entry["name"].asString();
    team.logoid = std::to_string(entry["logo"].asInt());
    return team;
}

teamdata StoryTeamGen::GetTeam(int Step) const {
    teamdata team = GetTeamWidoutPlayer(Step);
    for (const Json& entry : entryOf(Step)["player"]) {
        const PlayerPtr builtIn = cardTable().FindPlayer(entry["id"].asString());
        // The third entry, with two players before it, gets the third post, WH; an eighth would
        // wrap round to the first, S. Both branches give a copy, so the changes below leave the
        // card table untouched.
        const PlayerPtr card =
            builtIn ? builtIn->copy() : drawForeigner(kDrawnPosts.at(team.players.size() % kDrawnPosts.size()));
        card->fr_name = card->fr_nikname = entry["name"].asString();
        card->level = entry["level"].asInt();
        card->id = entry["faceId"].asString();
        team.players.push_back(card);
    }
    // Cards drawn here keep their own names, levels and ids.
    if (team.players.empty()) team.players = GeneratePlayer();
    return team;
}

PlayerList StoryTeamGen::GeneratePlayer() {
    PlayerList players;
    for (const PlayerPost post : kDrawnPosts) players.push_back(drawForeigner(post));
    return players;
}

void StoryTeamGen::Clear() {
    for (int i = 0; i < kStoredOpponents; ++i) store().erase(fmt::format("STORY_T{}", i));
}

const Json& StoryTeamGen::redrawFaces() {
    // The pool lives outside the lambda and is shared by all teams, so no face repeats until all
    // 162 are dealt; then it is refilled with 1 to 162.
    std::vector<int> pool;
    const auto withNewFace = [&](Json entry) {
        if (pool.empty()) {
            pool.resize(kFaces);
            std::iota(pool.begin(), pool.end(), 1);
        }
        const auto drawn = pool.begin() + rng().range(0, static_cast<int>(pool.size()));
        entry.set("faceId", fmt::format("OTR{}", *drawn));
        pool.erase(drawn);
        return entry;
    };
    const auto redrawTeam = [&](Json team) { return team.set("player", Json::arrayOf(team["player"], withNewFace)); };
    // The new table is built completely from the old one before it replaces it, and later GetTeam
    // calls then use the new faces.
    DB = Json::arrayOf(
        DB, [&](Json province) { return province.set("teams", Json::arrayOf(province["teams"], redrawTeam)); });
    return DB;
}

}  // namespace pertasa
