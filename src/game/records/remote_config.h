#pragma once

// Every tunable value comes from one document that the server delivers at login:
//
//     const int slots = config().FindConfigInt("BagSlots", 4);
//
// A key is first tried behind the prefix of each running test ("T_B_Key") and of each of the user's segments
// ("whale_Key"), so the server can give some users other values. A look-up is a hash probe for each candidate and
// may be made every frame.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"
#include "game/match/difficulty_option.h"

namespace pertasa {

/// The configuration document, by its exact keys.
class remoteConfig {
public:
    remoteConfig() = default;
    explicit remoteConfig(const Json& document);

    /// Null when absent.
    const Json& operator[](std::string_view key) const;
    void set(std::string_view key, Json value);

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::unordered_map<std::string, Json, KeyHash, std::equal_to<>> AllConfigJson;
};

/// Holds the remote configuration and answers typed look-ups.
class RemoteConfig : public Component {
public:
    static inline Ref<RemoteConfig> ins;
    /// What FindConfigString gives for a missing key.
    static constexpr std::string_view kMissing = "null";
    static constexpr int kOpenCoathWin = 4;

    remoteConfig Configs;
    AIHardnes RemoteAIHardnes;
    /// The wins after the onboarding from which the coach gauge and the computer's time-outs work.
    int OpenCoathWin = kOpenCoathWin;
    /// Whether techniques have their side effects.
    bool ActiveSkillEffect = true;
    /// Whether the therapies of data/local_config.json replace the server's.
    bool IsLocalConfig = false;

    void bind(Binder& b) override;
    void SetConfig(const Json& document);

    /// Null when missing. Valid until the next SetConfig.
    const Json& FindConfigJson(std::string_view key) const;
    std::string FindConfigString(std::string_view key) const;
    bool FindConfigBool(std::string_view key) const { return FindConfigJson(key).asBool(); }
    float FindConfigFloat(std::string_view key, float defult = -1) const;
    /// Unlike the others this takes the last candidate that is present. An entry {"version", "value"} holds only for
    /// accounts made under that version of the app or a later one.
    int FindConfigInt(std::string_view key, int defult = -1) const;
    std::vector<int> FindConfig_intList(std::string_view key) const;
    std::vector<std::string> FindConfig_StringList(std::string_view key) const;
    std::vector<float> FindConfig_floatList(std::string_view key) const;

    MatchDifficultyOption GetRemoteAIHardnes(std::string_view nam) const { return RemoteAIHardnes.Getteam(nam); }

private:
    enum class Precedence { First, Last };

    void onCreate() override { ins = this; }
    const Json& find(std::string_view key, Precedence precedence) const;
};

inline RemoteConfig& config() {
    return *RemoteConfig::ins;
}

}  // namespace pertasa
