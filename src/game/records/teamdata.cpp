/*
 * Keeps one team's look and cards, converts them to and from JSON, and rates the team. Changes
 * arrive by card id and are written into the card objects in place, so whoever shares a card sees
 * them. Lookups differ in what they return: some give copies, others the team's own cards. The
 * ratings partly depend on list order, because the first seven cards count as the line-up.
 */
#include "game/records/teamdata.h"

#include <ranges>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "game/match/difficulty_option.h"
#include "game/progress/season.h"
#include "game/records/draws.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

// The predicate keeps a view of the id, so the string behind it must outlive the predicate.
auto hasId(std::string_view id) {
    return [id](const PlayerPtr& card) { return card->id == id; };
}

// A lazy view over the list itself: every card with the id is visited, and the list must not grow
// or shrink meanwhile.
auto withId(PlayerList& cards, std::string_view id) {
    return cards | std::views::filter(hasId(id));
}

// A team of fewer than seven yields the cards it has.
auto lineUpOf(const PlayerList& cards) {
    return cards | std::views::take(arange::kSize);
}

float powerFactor(CardType type) {
    if (type == CardType::SuperStar) return 1.4f;
    return type == CardType::Professional ? 1.2f : 1.0f;
}

/// The whole part of an ability's mean over the specialists, or over everyone when the team has none.
float meanAbility(const PlayerList& cards, int player::*ability, const std::vector<PlayerPost>& specialists = {}) {
    // With no specialists named nothing matches, so the next line turns to the whole team.
    PlayerList group = filtered(cards, [&](const PlayerPtr& card) { return holds(specialists, card->post); });
    if (group.empty()) group = cards;
    if (group.empty()) return 0;
    int sum = 0;
    for (const PlayerPtr& card : group) sum += *card.*ability;
    // Integer division drops the fraction: abilities 70, 71 and 71 sum to 212 and give 70.
    const int mean = sum / static_cast<int>(group.size());
    return static_cast<float>(mean);
}

}  // namespace

Json teamdata::tojson() const {
    return Json::object({{"teamname", teamname},
                         {"logoid", logoid},
                         {"homeshirt", homeshirt},
                         {"awayshirt", awayshirt},
                         {"capitan", capitan},
                         {"stadiumid", stadiumid},
                         {"ballid", ballid},
                         {"balleffect", balleffect},
                         {"slogan", slogan}});
}

void teamdata::init_with_json(const Json& s) {
    teamname = s["teamname"].asString();
    logoid = s["logoid"].asString();
    homeshirt = s["homeshirt"].asString();
    awayshirt = s["awayshirt"].asString();
    capitan = s["capitan"].asInt();
    stadiumid = s["stadiumid"].asString();
    ballid = s["ballid"].asString();
    // A stored "0" is replaced while reading, so tojson later writes "1".
    if (ballid == "0") ballid = "1";
    balleffect = s["balleffect"].asString();
    slogan = s["slogan"].asString();
}

Json teamdata::Full_tojson() const {
    return tojson().set("players", toServerCards(players));
}

void teamdata::init_with_player_with_json(const Json& s) {
    // Reads the look only and leaves the players alone; the next line replaces them.
    init_with_json(s);
    players = readServerCards(s["players"]);
}

Json teamdata::SpiriteToJson() const {
    return Json::arrayOf(players, [](const PlayerPtr& card) { return Json::object({{"id", card->id}}); });
}

void teamdata::Clone(const teamdata& T) {
    // Cloning a team onto itself would swap its cards for new objects and cut off anyone who holds
    // the old ones.
    if (this == &T) return;
    teamname = T.teamname;
    logoid = T.logoid;
    homeshirt = T.homeshirt;
    awayshirt = T.awayshirt;
    slogan = T.slogan;
    capitan = T.capitan;
    balleffect = T.balleffect;
    // Abit is not taken over; it keeps its old values until CalsAbit runs.
    players = copyCards(T.players);
}

void teamdata::ApplayPlayer(const player& P) {
    for (const PlayerPtr& card : withId(players, P.id)) card->Clone(P);
}

void teamdata::ApplayPlayer(std::string_view id, int Cardcount) {
    // An id that the team lacks changes nothing, so a new card has to join the team before its
    // duplicates are added.
    for (const PlayerPtr& card : withId(players, id)) card->Card += Cardcount;
}

void teamdata::ApplayPlayer(std::string_view id, PlayerSkillType typ, int actionCount) {
    for (const PlayerPtr& card : withId(players, id)) card->ChanegSkilCount(typ, actionCount);
}

void teamdata::ApplayPlayer_SkillCount(const player& P) {
    for (const PlayerPtr& card : withId(players, P.id)) {
        for (const PlayerSkill& skill : P.MySkill) card->SyncSkilCount(skill.Type, skill.Count);
    }
}

void teamdata::removePlayer(std::string_view id) {
    // Removes the first match only, whereas the ApplayPlayer methods reach every card with the id.
    // An unknown id must not get to erase, which needs a real element.
    const auto card = std::ranges::find_if(players, hasId(id));
    if (card != players.end()) players.erase(card);
}

void teamdata::syncSeasionRuls() {
    for (const SeasonRuls& rule : lastSeason().allRuls) {
        for (const PlayerPtr& card : players) card->SyncWithSeasionRuls(rule);
    }
}

void teamdata::SyncWithMatchDificalty(const MatchDifficultyOption& opt, int BaceLevel) {
    for (const PlayerPtr& card : players) {
        // With BaceLevel 1, MinLvl -2 and MaxLvl 3 the bounds are -1 and 4; a draw of -1 or 0 is
        // raised to 1.
        card->level = std::clamp(rng().range(BaceLevel + opt.MinLvl, BaceLevel + opt.MaxLvl), 1, player::kTopLevel);
    }
    SyncWithMatchDificaltySkill();
}

void teamdata::SyncWithMatchDificaltySkill() {
    for (const PlayerPtr& card : players) {
        // Only the counts go to zero; the card still lists its techniques.
        for (PlayerSkill& skill : card->MySkill) skill.Count = 0;
    }
}

bool teamdata::PlayerInMyTeam(std::string_view id) const {
    return std::ranges::any_of(players, hasId(id));
}

PlayerPtr teamdata::findPlayer(std::string_view id) const {
    // Searches from the end, so the last of several cards with one id is copied. Changes to the
    // result do not reach the team.
    const auto card = std::find_if(players.rbegin(), players.rend(), hasId(id));
    return card == players.rend() ? nullptr : (*card)->copy();
}

PlayerPtr teamdata::GetRandomPlayer(const std::vector<std::string>& Ignore) const {
    const PlayerList free = filtered(players, [&](const PlayerPtr& card) { return !holds(Ignore, card->id); });
    // The check comes first so that nothing is drawn from an empty list, as when every card is
    // ignored.
    return free.empty() ? nullptr : drawOne(free)->copy();
}

PlayerList teamdata::FindRarity(CardType _rarity) const {
    return filtered(players, [&](const PlayerPtr& card) { return card->Type == _rarity; });
}

int teamdata::FindRarityCount(CardType _rarity) const {
    return static_cast<int>(FindRarity(_rarity).size());
}

PlayerPtr teamdata::GetBestPlayer() const {
    if (UlmoraBackEnd::Ins && UlmoraBackEnd::Ins->DebugMode) {
        for (const PlayerPtr& card : players) logInfo("{}={}", card->id, card->Score());
    }
    // On equal scores the card nearer the front of the list wins.
    return players.empty() ? nullptr : *std::ranges::max_element(players, {}, &player::Score);
}

std::vector<std::string> teamdata::playerIds() const {
    std::vector<std::string> ids;
    for (const PlayerPtr& card : players) ids.push_back(card->id);
    return ids;
}

PlayerList teamdata::Check_Skill_List_NeedUpdate() const {
    PlayerList changed;
    for (const PlayerPtr& card : players) {
        const PlayerPtr builtIn = cardTable().FindPlayer(card->id);
        // A card without a built-in counterpart has nothing to be compared with and is skipped.
        if (!builtIn) continue;
        if (!card->CompareSkill(builtIn->MySkill) || card->Type != builtIn->Type ||
            card->type_level != builtIn->type_level) {
            // The built-in card goes into the list, not the team's outdated one, so the caller
            // receives the values to update to.
            changed.push_back(builtIn);
        }
    }
    return changed;
}

PlayerList teamdata::ListOfChangedSkillCount(const teamdata& playedTeam) const {
    PlayerList changed;
    for (const PlayerPtr& played : playedTeam.players) {
        // findPlayer returns a copy, so cutting down its technique list below leaves this team's
        // card untouched. Players whom this team lacks are skipped.
        const PlayerPtr card = findPlayer(played->id);
        if (!card) continue;
        card->MySkill = played->CompareSkillCount(card->MySkill);
        // An empty comparison result means that there is nothing to report for this card.
        if (!card->MySkill.empty()) changed.push_back(card);
    }
    return changed;
}

int teamdata::SkilCount() const {
    int uses = 0;
    for (const PlayerPtr& card : players) uses += card->SkillCount();
    return uses;
}

int teamdata::TeamPower() const {
    float power = 0;
    for (const PlayerPtr& card : lineUpOf(players)) power += static_cast<float>(card->level) * powerFactor(card->Type);
    // The fraction is dropped once, after the sum: two Professional cards of level 3 give 3.6
    // each, 7.2 together and so 7, not 6.
    return truncateToInt(power);
}

int teamdata::Overal() {
    // Refreshes Abit as a side effect, even for an empty team. The check that follows also guards
    // the division at the end.
    CalsAbit();
    if (players.empty()) return 0;
    int sum = 0;
    for (const PlayerPtr& card : players) {
        card->FullAbityByLevel();
        sum += card->Overal();
    }
    return sum / static_cast<int>(players.size());
}

int teamdata::AVGPlayerLevel() const {
    const auto lineUp = lineUpOf(players);
    if (lineUp.empty()) return 0;
    // In double, so that levels from the server cannot overflow the sum.
    double sum = 0;
    for (const PlayerPtr& card : lineUp) sum += card->level;
    // Levels 10, 10 and 11 average 10.33 and give 11.
    return ceilToInt(static_cast<float>(sum) / static_cast<float>(lineUp.size()));
}

void teamdata::CalsAbit() {
    using enum PlayerPost;
    // The means run over all cards, bench included. Each of the first three prefers the posts
    // listed and falls back to the whole team if nobody holds them; service and resive take
    // everyone from the start.
    Abit.spick = meanAbility(players, &player::spack, {WH, MB, OH, none});
    Abit.block = meanAbility(players, &player::block, {MB});
    Abit.pass = meanAbility(players, &player::pass, {S});
    Abit.srv = meanAbility(players, &player::service);
    Abit.resive = meanAbility(players, &player::resive);
}

}  // namespace pertasa
