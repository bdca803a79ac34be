#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/match/lesson_step.h"

namespace pertasa {

class Image;
class Label;
class Slider;

/// How full a lesson's node is after this many good actions.
float lessonFill(GamePlayOnboarding_Step step, int goodActions);

/// One lesson on the progress bar.
class TrainStepNode : public Component {
public:
    void bind(Binder& b) override;
    /// The looks of a lesson that is done, running and still to come.
    void on();
    void sel();
    void of();
    void setTrueAction(GamePlayOnboarding_Step step, int x, int max);
    void setFill(float x);

private:
    void paint(Color disc, Color icon, float fill);
    Routine pulse();

    int index = 0;
    Ref<Image> _img, ico;
    Ref<Node> _sel;
    Ref<Label> name;
    Ref<Slider> fillImg;
};

/// The bar that shows the running lesson and its good actions.
class TrainStepCtrl : public Component {
public:
    void bind(Binder& b) override;
    void set(int x);
    void UpdateSetFill(int TrueAction, GamePlayOnboarding_Step step);
    /// Skips the lesson.
    void next();

private:
    std::vector<Ref<TrainStepNode>> nodeList;
    int curX = 0;
    Ref<Node> btn;
};

}  // namespace pertasa
