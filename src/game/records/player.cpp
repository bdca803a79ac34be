/*
 * Moves cards between the card file, the server's form and memory, and keeps their derived values
 * in step. A card from the server starts as a clone of its built-in card, over which the owned
 * values are laid, so the card table must be loaded first. What goes back to the server is just
 * that owned part. Both readers and Clone end in ReCalc, which renews the star mark, the abilities
 * and the order of the techniques.
 */
#include "game/records/player.h"

#include "engine/core/log.h"
#include "game/progress/season.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/records/server_data.h"

namespace pertasa {
namespace {

constexpr int kMediumInjurySeconds = 30 * 60;
constexpr int kHighInjurySeconds = 10 * 60 * 60;

// The zeros are kind, start and end, and the level stays None. A default injury differs: it has
// kind 500 and the time 8899.
injury healthy() {
    return {0, 0, 0};
}

/// The server expects the count as text.
Json usesToJson(const PlayerSkill& skill) {
    return Json::object({{"Type", skill.Type}, {"Count", std::to_string(skill.Count)}});
}

}  // namespace

FreeTec::FreeTec(const Json& json) : srv(json["srv"].asInt()), spk(json["spk"].asInt()) {}

// The end time itself is still free. Actions other than serve and spike never are.
bool FreeTec::IsFreeTechnic(PlayerSkillAction typ) const {
    if (typ == PlayerSkillAction::SRV) return srv >= serverNow();
    if (typ == PlayerSkillAction::SPK) return spk >= serverNow();
    return false;
}

Json FreeTec::tojson() const {
    return Json::object({{"srv", srv}, {"spk", spk}});
}

injury::injury(const Json& json)
    : InjuredLevel(json["InjuredLevel"].asEnum(InjureLevel::None)),
      lasttype(json["lasttype"].asInt(kNoKind)),
      lasttime(json["lasttime"].asInt()),
      starttime(json["starttime"].asInt()) {}

// An injury given by level lasts until the level is changed, whatever the clock says; one given by
// kind ends by itself at `lasttime`.
bool injury::isInjuty() const {
    return InjuredLevel != InjureLevel::None || serverNow() < lasttime;
}

// Put the remaining or total seconds in `lasttime` before calling, since a clock time would be far
// above every limit. 5400 seconds lie between 1800 and 36000 and give Medium; 0 falls back to the
// stored level.
InjureLevel injury::GetCurrentInjuryLevel() const {
    if (lasttime >= kHighInjurySeconds) return InjureLevel::High;
    if (lasttime >= kMediumInjurySeconds) return InjureLevel::Medium;
    return lasttime > 0 ? InjureLevel::Light : InjuredLevel;
}

Json injury::toJson() const {
    Json json = Json::object({{"starttime", starttime}});
    // Values left out here are the ones that the Json constructor fills in for a missing key, so
    // both must change together.
    if (lasttype != kNoKind) json.set("lasttype", lasttype);
    json.set("lasttime", lasttime);
    if (InjuredLevel != InjureLevel::None) json.set("InjuredLevel", static_cast<int>(InjuredLevel));
    return json;
}

bool player::init_with_json(const Json& s) {
    const auto readPost = s["post"].tryEnum<PlayerPost>();
    // The post is read first, so a refused card keeps all its old values.
    if (!readPost) return false;
    post = *readPost;
    id = s["id"].asString();
    en_name = s["en_name"].asString();
    en_nikname = s["en_nikname"].asString();
    fr_name = s["fr_name"].asString();
    fr_nikname = s["fr_nikname"].asString();
    nation = s["nation"].asString();
    faceid = s["faceid"].asInt();
    skintype = s["skintype"].asInt();
    hireid = s["hireid"].asInt();
    hirecolor = s["hirecolor"].asString();
    Type = s["type"].asEnum(CardType::Regular);
    type_level = s["type_level"].asInt();
    level = s["level"].asInt();
    Card = s["Card"].asInt();
    MySkill.clear();
    for (const Json& element : s["MySkill"]) MySkill.emplace_back().InitJson(element);
    // The card file has neither of these, so reading into a used card clears its free times and
    // injury.
    freeTec = {};
    Injury = healthy();
    ReCalc();
    return true;
}

void player::init_json_ServerPlayer(const Json& s) {
    PlayerPtr builtIn = cardTable().FindPlayer(s["id"].asString());
    if (!builtIn) builtIn = cardTable().FindPlayer(kUnknownId);
    if (!builtIn) throw std::logic_error("A card was read before the card table had loaded");
    // This overwrites the whole card, so every value from the server has to be laid on afterwards.
    Clone(*builtIn);

    freeTec = FreeTec(s["freeTec"]);
    Injury = s.has("injury") ? injury(s["injury"]) : healthy();
    Card = s["Card"].asInt();
    level = s["level"].asInt();
    for (const Json& element : s["MySkill"]) {
        PlayerSkill stored;
        if (!stored.InitJson(element)) continue;
        for (PlayerSkill& skill : MySkill) {
            // The built-in card decides which techniques exist; a stored type that it lacks is
            // dropped.
            if (skill.Type == stored.Type) skill = stored;
        }
    }
    // Clone has already done this for the built-in level, but the level and techniques have
    // changed since.
    ReCalc();
}

Json player::ToJsonForServer() const {
    Json json = Json::object({{"id", id},
                              {"level", level},
                              {"Card", Card},
                              {"freeTec", freeTec.tojson()},
                              {"MySkill", Json::arrayOf(MySkill, usesToJson)}});
    // A healed injury is not sent, and the reader takes a missing key as healthy.
    if (Injury.isInjuty()) json.set("injury", Injury.toJson());
    return json;
}

void player::Clone(const player& p) {
    // Without this, cloning a card onto itself would cut its stamina.
    if (this == &p) return;
    *this = p;
    // A copy starts with whole points of stamina: 87.6 becomes 87.
    stamina.curStamina = std::trunc(stamina.curStamina);
    ReCalc();
}

PlayerPtr player::copy() const {
    auto card = std::make_shared<player>();
    card->Clone(*this);
    return card;
}

void player::ReCalc() {
    IsStar = Type == CardType::SuperStar;
    FullAbityByLevel();
    SortSkill();
}

// The level, duplicates, injury and free times stay the card's own, but the techniques arrive with
// the counts of `p`.
void player::applayServerChange(const player& p) {
    type_level = p.type_level;
    Type = p.Type;
    MySkill = p.MySkill;
    ReCalc();
}

bool player::HaveNeedCard() const {
    const auto next = LocalDataCtrl::ins->cardLevelUpCtrl.GetLevel(nextLevel(), Type);
    // False as well when the table has no entry for the next level.
    return next && Card >= next->cardsFor(Type);
}

int player::SkillCount() const {
    int uses = 0;
    for (const PlayerSkill& skill : MySkill) uses += skill.Count;
    return uses;
}

// Techniques opening at levels 1, 4 and 8 give 2 for a card of level 4.
int player::OpenSkillCount() const {
    return static_cast<int>(
        std::ranges::count_if(MySkill, [&](const PlayerSkill& skill) { return skill.ActiveLevel <= level; }));
}

bool player::IsSkill(PlayerSkillType t) const {
    return std::ranges::find(MySkill, t, &PlayerSkill::Type) != MySkill.end();
}

// 0 means either used up or not there; IsSkill tells the two apart.
int player::FindSkillCount(PlayerSkillType t) const {
    const auto skill = std::ranges::find(MySkill, t, &PlayerSkill::Type);
    return skill == MySkill.end() ? 0 : skill->Count;
}

bool player::IsFreeTech() const {
    return IsFreeTech(PlayerSkillAction::SRV) || IsFreeTech(PlayerSkillAction::SPK);
}

// A negative `num` spends uses. Nothing holds the count at zero: 1 with -2 gives -1, which still
// differs from kNoSuchSkill.
int player::ChanegSkilCount(PlayerSkillType t, int num) {
    int count = kNoSuchSkill;
    for (PlayerSkill& skill : MySkill) {
        if (skill.Type == t) count = skill.Count += num;
    }
    return count;
}

void player::SyncSkilCount(PlayerSkillType t, int num) {
    for (PlayerSkill& skill : MySkill) {
        if (skill.Type == t) skill.Count = num;
    }
}

void player::AddSkilCount(int num) {
    for (PlayerSkill& skill : MySkill) skill.Count += num;
}

// Works one way only: further types in `t` do not matter, nor do counts, and a card without
// techniques passes.
bool player::CompareSkill(const std::vector<PlayerSkill>& t) const {
    return std::ranges::all_of(MySkill, [&](const PlayerSkill& skill) {
        return std::ranges::find(t, skill.Type, &PlayerSkill::Type) != t.end();
    });
}

// The result carries this card's counts: 5 here against 3 in `t` gives the technique with 5. Types
// that `t` lacks are left out.
std::vector<PlayerSkill> player::CompareSkillCount(const std::vector<PlayerSkill>& t) const {
    std::vector<PlayerSkill> changed;
    for (const PlayerSkill& skill : MySkill) {
        for (const PlayerSkill& other : t) {
            if (other.Type == skill.Type && other.Count != skill.Count) changed.push_back(skill);
        }
    }
    return changed;
}

void player::SortSkill() {
    exchangeSort(MySkill, [](const PlayerSkill& a, const PlayerSkill& b) { return a.ActiveLevel < b.ActiveLevel; });
}

void player::SyncWithSeasionRuls(const SeasonRuls& rul, int until) {
    if (nation != rul.nation) return;
    if (rul.FreeTechSRV) freeTec.srv = until;
    if (rul.FreeTechSPK) freeTec.spk = until;
    // Adds to the level, so a second call raises it again, whereas the free times are merely set
    // anew. The abilities follow at the next ReCalc.
    if (rul.lvlup > 0) level += rul.lvlup;
}

void player::SyncWithSeasionRuls(const SeasonRuls& rul) {
    SyncWithSeasionRuls(rul, lastSeason().endtunix);
}

// The list can be shorter than the array, so positions in the two need not agree.
PlayerList readBuiltInCards(const Json& array) {
    PlayerList cards;
    for (const Json& element : array) {
        auto card = std::make_shared<player>();
        if (card->init_with_json(element)) {
            cards.push_back(std::move(card));
        } else {
            logWarning("Skipped the card \"{}\", which has no readable post", element["id"].asString());
        }
    }
    return cards;
}

PlayerList readServerCards(const Json& array) {
    return readList(array, [](const Json& element) {
        auto card = std::make_shared<player>();
        card->init_json_ServerPlayer(element);
        return card;
    });
}

Json toServerCards(const PlayerList& cards) {
    return Json::arrayOf(cards, &player::ToJsonForServer);
}

// The new list shares no card with the old one, so changes to the copies stay out of teams and
// tables. Every pointer must be set.
PlayerList copyCards(const PlayerList& cards) {
    PlayerList copies;
    for (const PlayerPtr& card : cards) copies.push_back(card->copy());
    return copies;
}

}  // namespace pertasa
