#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/match/stamina.h"
#include "game/records/player_skill.h"

namespace pertasa {

class player;
struct SeasonRuls;

/// Teams, tables and screens share a card, and see each other's changes.
using PlayerPtr = std::shared_ptr<player>;
using PlayerList = std::vector<PlayerPtr>;

/// The server times up to which a card's serve and spike techniques cost no use.
struct FreeTec {
    FreeTec() = default;
    FreeTec(int _srv, int _spk) : srv(_srv), spk(_spk) {}
    explicit FreeTec(const Json& json);

    int srv = 0;
    int spk = 0;

    bool IsFreeTechnic(PlayerSkillAction typ) const;
    Json tojson() const;
};

/// A card's injury. Times are on the server's clock.
struct injury {
    static constexpr int kNoKind = -1;

    injury() = default;
    injury(int kind, int start, int end) : lasttype(kind), lasttime(end), starttime(start) {}
    injury(InjureLevel level, int start, int end)
        : InjuredLevel(level), lasttype(kNoKind), lasttime(end), starttime(start) {}
    explicit injury(const Json& json);

    InjureLevel InjuredLevel = InjureLevel::None;
    /// The kind number given by the screen that set the injury.
    int lasttype = 500;
    /// When the injury ends; the default lies in the distant past.
    int lasttime = 8899;
    int starttime = 8899;

    bool isInjuty() const;
    /// The severity, with `lasttime` taken as a length in seconds.
    InjureLevel GetCurrentInjuryLevel() const;
    Json toJson() const;
};

/// One player card. A card of the built-in table is never changed in place: change a copy().
class player {
public:
    static constexpr int kTopLevel = 12;
    /// The retired card that stands in for every unknown id.
    static constexpr std::string_view kUnknownId = "NULLID";
    /// What ChanegSkilCount gives for a technique that the card lacks.
    static constexpr int kNoSuchSkill = -1000;

    std::string id;
    std::string en_name, en_nikname;
    /// The Persian names, which are the ones shown.
    std::string fr_name, fr_nikname;
    int faceid = 0;
    /// The hair model, counted from 1.
    int hireid = 0;
    std::string nation;
    /// "#rrggbb"
    std::string hirecolor;
    int skintype = 0;
    /// The abilities follow from type, level and post, and are never stored.
    int speed = 0, service = 0, resive = 0, pass = 0, spack = 0, block = 0;
    CardType Type = CardType::Regular;
    int level = 0;
    /// The card's grade within its type, 1 to 5.
    int type_level = 0;
    PlayerPost post = PlayerPost::none;
    bool IsStar = false;
    /// Ordered by the level at which they open.
    std::vector<PlayerSkill> MySkill;
    FreeTec freeTec;
    injury Injury;
    /// Duplicates held, to be spent on level-ups.
    int Card = 0;
    StaminaCtrl stamina;

    /// Reads the form of the card file. False when the card has no readable post.
    bool init_with_json(const Json& s);
    /// Lays what the server keeps of an owned card over the built-in card of the same id.
    void init_json_ServerPlayer(const Json& s);
    Json ToJsonForServer() const;

    /// Makes this card a copy of `p`.
    void Clone(const player& p);
    /// A new card made by Clone.
    PlayerPtr copy() const;
    /// Call after changing `level` or `Type`.
    void ReCalc();
    /// Takes the type, grade and techniques of a changed built-in card.
    void applayServerChange(const player& p);
    void FullAbityByLevel();

    /// The level that the user sees, which is higher for the rarer types.
    int Showlevel() const;
    /// The level that a level-up leads to.
    int nextLevel() const;
    /// Ranks the cards of a team.
    int Score() const;
    /// The card's rating: the ability of its post.
    int Overal() const;
    /// Whether it holds enough duplicates for its next level.
    bool HaveNeedCard() const;

    /// The uses left of all techniques.
    int SkillCount() const;
    int OpenSkillCount() const;
    bool IsSkill(PlayerSkillType t) const;
    int FindSkillCount(PlayerSkillType t) const;
    bool IsFreeTech() const;
    bool IsFreeTech(PlayerSkillAction typ) const { return freeTec.IsFreeTechnic(typ); }

    /// Adds `num` uses and gives the new count, or kNoSuchSkill.
    int ChanegSkilCount(PlayerSkillType t, int num);
    void SyncSkilCount(PlayerSkillType t, int num);
    /// Adds to every technique.
    void AddSkilCount(int num);
    /// Whether `t` holds every type of technique that the card has.
    bool CompareSkill(const std::vector<PlayerSkill>& t) const;
    /// The card's techniques whose count differs from that in `t`.
    std::vector<PlayerSkill> CompareSkillCount(const std::vector<PlayerSkill>& t) const;
    void SortSkill();

    /// Applies a rule of the card's nation, with free techniques lasting to `until` or else to the season's end.
    void SyncWithSeasionRuls(const SeasonRuls& rul, int until);
    void SyncWithSeasionRuls(const SeasonRuls& rul);
};

/// The cards of an array in the form of the card file, without the unreadable ones.
PlayerList readBuiltInCards(const Json& array);
/// The cards of an array in the server's form, and the reverse.
PlayerList readServerCards(const Json& array);
Json toServerCards(const PlayerList& cards);
/// A new copy of each card.
PlayerList copyCards(const PlayerList& cards);

}  // namespace pertasa
