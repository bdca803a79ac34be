#pragma once

// The ladder that rewards spikes in four steps. The server counts them; the game shows the state and claims prizes.

#include <functional>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/node.h"

namespace pertasa {

class Label;
class Slider;
struct bag_prize_Node;

struct StepAchievementClassSteps {
    int num = 0;
    /// The spikes needed.
    int target = 0;
    /// The amount of the prize, whatever its kind.
    int CoinPrize = 0;
};

/// The ladder's state.
struct StepAchievementClass {
    /// Only "SPK" has steps.
    std::string type = "SPK";
    int step = 0, count = 0;
    /// The server time from which the step is open.
    int openUnixTime = 0;
    std::vector<StepAchievementClassSteps> AllSteps;

    /// Reads the state, and rebuilds the steps for the user's level.
    void InitFromJson(const Json& j);
    /// An absent key keeps its value.
    void FromJson(const Json& s);
    Json ToJson() const;
    /// Null past the table.
    const StepAchievementClassSteps* current() const;
};

/// Takes the "StepAchievement" of a reply and redraws both widgets.
void applyStepAchievement(const Json& state);

/// Has the server pay a ladder's coins, regular duplicates and technique uses, then credits and shows them.
/// `body` says which ladder it is.
void claimLadderPrize(const bag_prize_Node& prize, Json body, const Component& owner,
                      std::function<void(const Json& reply)> onAccepted);

/// A view of the ladder.
class StepAchievement : public Component {
public:
    void bind(Binder& b) override;
    void Draw();
    void GetPrize();

private:
    void onEnable() override { Draw(); }
    void update() override;
    void drawProgress();
    void setCalling(bool calling);

    Ref<Slider> Pg;
    Ref<Label> count_txt, txt, title, gif_Count;
    std::vector<Ref<Node>> GifIco;
    Ref<Node> call_, prize_;
    bool waiting_ = false;
};

}  // namespace pertasa
