/*
 * Fills the tuning of a match from the remote configuration, with built-in values to fall back on.
 * FullActions copies the settings into the struct, so for those fields the defaults in the struct
 * hold only until it runs. The physics of a shot is not copied: GetAbityNumber reads the
 * configuration at each call and SetAbityNumber writes there, so a change counts from the next
 * lookup.
 */
#include "game/match/balance.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "game/match/match_scene.h"
#include "game/records/remote_config.h"

namespace pertasa {

namespace {

constexpr std::size_t kStaminaBands = 5;

std::string physicsKey(PlayerSkillType type) {
    return "Physic_" + nameOf(type);
}

std::array<float, 2> builtInShot(PlayerSkillType type) {
    using enum PlayerSkillType;
    static const std::map<PlayerSkillType, std::array<float, 2>> shots{
        {NotSpick, {-15, 70}},      {SimpleSpick, {-15, 0}},     {SRV_Electrec, {-22, 5}},  {SRV_Fire, {-21, 5}},
        {SRV_Rotate, {-20, 9}},     {SRV_Hammer, {-20, 9}},      {SRV_Storm, {-20, 5}},     {SRV_Accuracy1, {-15, 15}},
        {SRV_Accuracy2, {-16, 12}}, {SRV_CurveBack3, {-30, 45}}, {SPK_Electrec, {-22, -4}}, {SPK_Fire, {-20, -3}},
        {SPK_Rotate, {-12, 2}},     {SPK_Hammer, {-16, 0}},      {SPK_Storm, {-18, -2}},    {SPK_Accuracy1, {-9, 5}},
        {SPK_Accuracy2, {-11, 5}},  {SPK_CurveBack2, {-25, 10}}};
    const auto found = shots.find(type);
    // A technique outside the table flies with ordinary gravity at 50 degrees.
    return found != shots.end() ? found->second : std::array{-9.81f, 50.0f};
}

float wholeSetting(std::string_view key, int fallback) {
    return static_cast<float>(config().FindConfigInt(key, fallback));
}

/// A list that is too short to be indexed keeps its built-in values.
void readList(std::string_view key, std::vector<float>& list, std::size_t leastSize) {
    if (auto remote = config().FindConfig_floatList(key); remote.size() >= leastSize) list = std::move(remote);
}

MovmentCtrl readMovement(const Json& json) {
    // No entry at all gives the struct's own 30 and 0.7, while an entry with a walk rate of 0 gets
    // 0.5. The rate is a percentage, so 70 becomes 0.7.
    if (!json.exists()) return {};
    const float walkRate = json["WalkRate"].asFloat() / 100;
    return {static_cast<float>(json["RotationSpeed"].asInt()), walkRate == 0 ? 0.5f : walkRate};
}

}  // namespace

void GamePlayBalance::FullActions() {
    const RemoteConfig& remote = config();
    MoveCtrl = readMovement(remote.FindConfigJson("MoveCtrl"));
    // The fields from here to ActiveSupPos take no remote value; each call sets them back.
    MaxRNDTarget = MinRNDTarget = 0;
    autoJumpBlk = false;
    DelayPipe = 1;
    ActiveRSVSRVPos = ActiveSupPos = -1;

    // Configured in whole hundredths: 150 becomes 1.5 metres.
    CourtLineRSV = wholeSetting("CourtLineRSV", 0) / 100;
    MaxServiceBoard = wholeSetting("MaxServiceBoard", 22);
    Gravity_ColidTor = wholeSetting("Gravity_ColidTor", -7);
    Gravity_ColidBlock = wholeSetting("Gravity_ColidBlock", -7);
    BlokerMoveSpeed = wholeSetting("BlokerMoveSpeed", 7);
    ButtonPreesSpeedNormal = wholeSetting("ButtonPreesSpeedNormal", 150);
    // The remote keys of this and the two arrow speeds end in V2, so a value under the plain field
    // name is not read.
    ButtonPreesSpeed = wholeSetting("ButtonPreesSpeedV2", 170);
    SRVArrowSpeed = wholeSetting("SRVArrowSpeedV2", 25);
    SPKArrowSpeed = wholeSetting("SPKArrowSpeedV2", 10);

    readList("BLKTh", blockTh, 1);
    // These lists need an entry for each stamina band: one with four is refused whole, not topped
    // up.
    readList("Speed", speed, kStaminaBands);
    readList("Delay", Delay, kStaminaBands);
    readList("SPKdelay", SPKdelay, kStaminaBands);

    blockThSize = remote.FindConfigFloat("BLKThSize", 0.09f);
    extraSpeed = remote.FindConfigFloat("ExtraSpeed", 1.5f);
    agilityComm = remote.FindConfigFloat("agilityComm", 1);
    agilityPro = remote.FindConfigFloat("agilityPro", 1.12f);
    agilitySuper = remote.FindConfigFloat("agilitySuper", 1.38f);
    BarAcceleration = remote.FindConfigFloat("BarAcc", 180);
    BarAccelerationBLK = remote.FindConfigFloat("BarAccBLK", 210);
    BarAccelerationSRV = remote.FindConfigFloat("BarAccSRV", 170);
    SrvAdd = remote.FindConfigFloat("SrvAdd", 0.33f);
}

std::array<float, 2> GamePlayBalance::GetAbityNumber(PlayerSkillType type) {
    const Json& entry = config().FindConfigJson(physicsKey(type));
    // An entry without "g" is ignored altogether, even if it has a "v". Gravity is stored in
    // hundredths, so -981 gives -9.81, but the elevation is in plain degrees.
    if (!entry.has("g")) return builtInShot(type);
    return {static_cast<float>(entry["g"].asInt()) / 100, entry["v"].asFloat()};
}

void GamePlayBalance::SetAbityNumber(PlayerSkillType type, float g, float v) {
    const std::string key = physicsKey(type);
    // Rounding matters because g * 100 may land just beside a whole number; gravity keeps two
    // decimals.
    Json entry = Json::object({{"g", roundToInt(g * 100)}, {"v", v}});
    // Logged first, while the old entry is still in place and the new one has not been moved away.
    logInfo("{}: {} becomes {}", key, config().Configs[key].dump(), entry.dump());
    config().Configs.set(key, std::move(entry));
}

float GamePlayBalance::GetAgility(CardType t) const {
    return t == CardType::Regular ? agilityComm : t == CardType::Professional ? agilityPro : agilitySuper;
}

float GamePlayBalance::GetBlkThSize() const {
    const int practice = winsPastOnboarding();
    // The size is 0.4 up to 0 wins, 0.2 for 1 and 2, 0.14 for 3 to 6, and the configured one from
    // 7 on.
    return practice <= 0 ? 0.4f : practice <= 2 ? 0.2f : practice <= 6 ? 0.14f : blockThSize;
}

}  // namespace pertasa
