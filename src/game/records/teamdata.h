#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/player.h"
#include "game/rewards/prize_rows.h"

namespace pertasa {

struct MatchDifficultyOption;

/// A line-up: the ids of the setter, the two hitters `lh` and `rh`, the middle `ch`, `oh`, the libero and the middle
/// who waits off court.
struct arange {
    static constexpr int kSize = 7;

    std::string s, lh, ch, rh, oh, l, auotl;

    /// The slots in the order in which their players head a team's list: s, rh, ch, lh, oh, l, auotl.
    std::array<std::string*, kSize> slots() { return {&s, &rh, &ch, &lh, &oh, &l, &auotl}; }
    std::array<std::string_view, kSize> ids() const { return {s, rh, ch, lh, oh, l, auotl}; }

    Json tojson() const;
    void init_with_json(const Json& x);
    bool operator==(const arange&) const = default;
};

/// The averages of a team's abilities.
struct TeamAbit {
    float spick = 0, block = 0, pass = 0, srv = 0, resive = 0;
};

/// One team: its look and its cards. Once a line-up is applied its seven players come first, then the bench.
///
/// A team owns its cards, so it cannot be copied by accident: use Clone.
class teamdata {
public:
    teamdata() = default;
    teamdata(teamdata&&) = default;
    teamdata& operator=(teamdata&&) = default;

    std::string teamname, logoid, homeshirt, awayshirt, slogan, stadiumid, ballid;
    int capitan = 0;
    std::string balleffect;
    PlayerList players;
    TeamAbit Abit;

    /// The look alone, without the players.
    Json tojson() const;
    void init_with_json(const Json& s);
    /// The look, and the cards in the server's form under "players".
    Json Full_tojson() const;
    void init_with_player_with_json(const Json& s);
    /// [{"id"}, ...] in list order.
    Json SpiriteToJson() const;

    /// Makes this team a copy of `T` with new cards, but keeps its own ball and stadium.
    void Clone(const teamdata& T);
    /// Overwrites the team's card of the same id in place.
    void ApplayPlayer(const player& P);
    /// Adds duplicates.
    void ApplayPlayer(std::string_view id, int Cardcount);
    /// Adds technique uses.
    void ApplayPlayer(std::string_view id, PlayerSkillType typ, int actionCount);
    /// Takes over the technique counts of `P`.
    void ApplayPlayer_SkillCount(const player& P);
    void removePlayer(std::string_view id);
    /// Applies the rules of the current season. Each call adds the level bonus again.
    void syncSeasionRuls();
    /// Draws each card's level around `BaceLevel` and empties its techniques. The abilities are not recomputed.
    void SyncWithMatchDificalty(const MatchDifficultyOption& opt, int BaceLevel);
    void SyncWithMatchDificaltySkill();

    bool PlayerInMyTeam(std::string_view id) const;
    /// A copy, or null.
    PlayerPtr findPlayer(std::string_view id) const;
    /// A copy, or null.
    PlayerPtr GetRandomPlayer(const std::vector<std::string>& Ignore) const;
    /// The team's own cards of this type.
    PlayerList FindRarity(CardType _rarity) const;
    int FindRarityCount(CardType _rarity) const;
    /// The team's own card with the highest score, or null.
    PlayerPtr GetBestPlayer() const;
    /// The ids of all cards, in list order.
    std::vector<std::string> playerIds() const;
    /// The built-in cards whose techniques, type or grade the team's cards no longer match.
    PlayerList Check_Skill_List_NeedUpdate() const;
    /// Copies of the cards that used techniques in `playedTeam`, each listing only those, with their new counts.
    PlayerList ListOfChangedSkillCount(const teamdata& playedTeam) const;
    int SkilCount() const;

    /// The matchmaking rating of the first seven.
    int TeamPower() const;
    /// The mean rating of all cards, whose abilities it recomputes.
    int Overal();
    /// The mean level of the first seven, rounded up.
    int AVGPlayerLevel() const;
    void CalsAbit();

    /// Whether five players are there and no libero is among them.
    bool CheckArange() const;
    /// Puts the line-up's players first. The cards stay the same objects.
    void SyncWitchArange(const arange& arg);
    /// A random line-up by post, and the strongest one. Both are applied before they are returned.
    arange MakeArange();
    arange MakeBestArange();
    /// Strongest first.
    static PlayerList& SortList(PlayerList& S);

    /// Spreads duplicates over a few cards of this type, or of `P`. Nothing is applied.
    std::vector<BagReward_Card> distribution(int Count, CardType cardType) const;
    static std::vector<BagReward_Card> distribution(const PlayerList& P, int Count);
    /// Spreads technique uses over `target` cards, or a drawn number of them for -1. Nothing is applied.
    std::vector<BagReward_Action> distributionAction(int Count, int target = -1) const;
    static std::vector<BagReward_Action> distributionAction(const PlayerList& P, int Count, int target);
    /// Spreads technique uses and adds them to the cards at once.
    void distributionActionAndApplay(int Count, int targetCount = -1);
};

}  // namespace pertasa
