#pragma once

#include <string>

#include "engine/scene/node.h"
#include "game/modes/story_step.h"

namespace pertasa {

class Image;
class Label;
struct Match;
struct MatchCounters;

/// How a target of a story step stands.
struct TargetVerdict {
    bool met = false;
    /// Nothing that follows can change it.
    bool settled = false;
    /// "2/5", or empty for a target that is not counted.
    std::string progress;
};

TargetVerdict judgeTarget(const StoryStepChalenge& target, const Match& match, int matchPoint,
                          const MatchCounters& counters);

/// The row that shows one target: before the match, on the scoreboard and in the summary.
class story_target : public Component {
public:
    StoryStepChalenge Tt;
    /// The row is still judged.
    bool Active = false;
    bool isComplet = false;

    void bind(Binder& b) override;
    void Init(const StoryStepChalenge& T);
    /// Judges the target by the running match.
    void Reload();
    void RefStart();
    /// Takes over the result of another row for good.
    void showResultOf(const story_target& other);

    /// Gives each target of the step a row, and hides the rest.
    static void fill(const std::vector<Ref<story_target>>& rows, const StoryStep& step);

private:
    Ref<Label> txt, count;
    Ref<Image> icon;
};

}  // namespace pertasa
