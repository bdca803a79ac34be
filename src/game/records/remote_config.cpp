/*
 * Keeps the configuration document as a flat map and answers typed look-ups in it. SetConfig
 * rebuilds the map and then lays local values over it; the FindConfig functions go through find,
 * which prefers a test or segment variant to the plain key. Tests and segments are read at each
 * look-up, so answers can change without a new SetConfig.
 */
#include "game/records/remote_config.h"

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "game/records/ab_tests.h"
#include "game/records/lists.h"
#include "game/records/segments.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

/// From this user level on, the leaderboard shows after each match.
constexpr int kLeaderboardLevel = 6;

}  // namespace

PERTASA_SCRIPT(RemoteConfig);

remoteConfig::remoteConfig(const Json& document) {
    for (const auto& [key, value] : document.members()) set(key, value);
}

const Json& remoteConfig::operator[](std::string_view key) const {
    // Static, so the returned reference stays valid for a missing key too.
    static const Json absent;
    const auto entry = AllConfigJson.find(key);
    return entry == AllConfigJson.end() ? absent : entry->second;
}

void remoteConfig::set(std::string_view key, Json value) {
    AllConfigJson.insert_or_assign(std::string(key), std::move(value));
}

void RemoteConfig::bind(Binder& b) {
    b.value("ActiveSkillEffect", ActiveSkillEffect);
    b.value("IsLocalConfig", IsLocalConfig);
}

// The overrides must follow the first line, which replaces the whole map. They write plain keys,
// so a prefixed variant from the server still wins in find.
void RemoteConfig::SetConfig(const Json& document) {
    Configs = remoteConfig(document);
    // Read straight from the map, so test and segment variants do not apply to it.
    RemoteAIHardnes = {Configs["Nation_Teams_Hardness"]};
    OpenCoathWin = kOpenCoathWin;
    if (UlmoraBackEnd::Ins->CurrentUser.level >= kLeaderboardLevel) Configs.set("AfterMatchLeaderboard", true);
    if (IsLocalConfig) Configs.set("Therapy", readJsonFile(contentPath("data/local_config.json"))["Therapy"]);
}

// Tests are tried before segments. With T_B_Slots = 5 and whale_Slots = 6 both present, First
// gives 5 and Last gives 6.
const Json& RemoteConfig::find(std::string_view key, Precedence precedence) const {
    const Json* chosen = nullptr;
    fmt::memory_buffer name;
    const auto consider = [&](const auto&... prefixes) {
        // Only First stops at a hit; under Last each later hit replaces the earlier one.
        if (chosen && precedence == Precedence::First) return;
        name.clear();
        ((name.append(prefixes), name.push_back('_')), ...);
        name.append(key);
        if (const Json& entry = Configs[{name.data(), name.size()}]; entry.exists()) chosen = &entry;
    };
    if (ABTestHndlr::ins) {
        for (const Test& test : ABTestHndlr::ins->AllRunTest) consider(test.testName, test.myTestGroup);
    }
    if (metaDataHndlr::ins) {
        for (const std::string& segment : metaDataHndlr::ins->Metadata.AllMySegment) consider(segment);
    }
    return chosen ? *chosen : Configs[key];
}

const Json& RemoteConfig::FindConfigJson(std::string_view key) const {
    return find(key, Precedence::First);
}

std::string RemoteConfig::FindConfigString(std::string_view key) const {
    const Json& entry = FindConfigJson(key);
    return entry.exists() ? entry.asString() : std::string(kMissing);
}

float RemoteConfig::FindConfigFloat(std::string_view key, float defult) const {
    const Json& entry = FindConfigJson(key);
    if (entry.exists()) return entry.asFloat();
    logInfo("Not Found {}", key);
    return defult;
}

// With {"version": 3, "value": 8}, an account created under version 3 gets 8 and one created under
// 2 gets defult. The plain key is not tried again after a variant fails this test.
int RemoteConfig::FindConfigInt(std::string_view key, int defult) const {
    const Json& entry = find(key, Precedence::Last);
    if (!entry.exists()) return defult;
    if (!entry.has("version")) return entry.asInt();
    return entry["version"].asFloat() <= UlmoraBackEnd::Ins->CurrentUser.creationVersion ? entry["value"].asInt()
                                                                                         : defult;
}

std::vector<int> RemoteConfig::FindConfig_intList(std::string_view key) const {
    return intList(FindConfigJson(key));
}

std::vector<std::string> RemoteConfig::FindConfig_StringList(std::string_view key) const {
    return stringList(FindConfigJson(key));
}

std::vector<float> RemoteConfig::FindConfig_floatList(std::string_view key) const {
    return floatList(FindConfigJson(key));
}

}  // namespace pertasa
