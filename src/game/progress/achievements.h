#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace pertasa {

/// The counters that achievements watch.
PERTASA_ENUM(Achievementvar, match1, win1, levelup1, buy_player1, match, win, levelup, buy_player);
PERTASA_ENUM(GameUnit, Gem, Coin, TP);

struct AchievementGift {
    GameUnit unit = GameUnit::Gem;
    int value = 0;
};

/// One goal: a counter that must reach a value.
struct achievementObject {
    int ID = 0, index = 0;
    std::string title, Text;
    int Value = 0;
    Achievementvar UseVar = Achievementvar::match1;
    AchievementGift gift;
    bool IsComplete = false, TakeGift = false;

    Json GiftToJson() const;
};

/// One counter.
struct achievementvalue {
    Achievementvar key = Achievementvar::match1;
    int value = 0;
};

struct AchievementStatus {
    int Completecounter = 0, TakeGiftcounter = 0;
};

/// The achievements, with the device's copy of the user's counters and taken gifts.
class achievement : public Component {
public:
    /// By id.
    std::vector<achievementObject> achievementList;
    std::vector<achievementvalue> variableList;
    /// The ids whose gift was taken.
    std::vector<int> complete;

    void FullAchievementList(const Json& definitions);
    /// Adds {"variable", "complete"} to what is known.
    void ApplayUserStatus(const Json& state);
    /// Replaces the counters.
    void Update(const Json& counters);
    Json ToJson() const;

    AchievementStatus check();
    void checktakegift();
    void TakeGift(int AchievementId);
    int NotTakeGiftCount() const;
    void add(Achievementvar key, int count);

    /// Counts on the server, and then here.
    void AddToServer(Achievementvar var, int value);
    void Get_achievement_Gift(int id, AchievementGift gift);

private:
    void appendCounters(const Json& counters);
};

}  // namespace pertasa
