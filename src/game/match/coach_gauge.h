#pragma once

#include "engine/scene/node.h"

namespace pertasa {

class Animator;
class Image;
class Label;

/// The gauge that good play fills. A tap on the full gauge lays a target on which the other side receives nothing.
class CoachInGame : public Component {
public:
    static constexpr int kFull = 100;

    int Amount = 0;
    /// The gauge works in this match.
    bool active = true;
    /// The target is out.
    bool inAction = false;

    void bind(Binder& b) override;
    /// At the set-up of a match.
    void inti();
    /// A play worth `x` fills it by twice that.
    void Add(int x);
    void changeStatus(bool act);
    void reset();
    void click();
    /// The ball has hit the target.
    void Colid();

private:
    void update() override;

    Ref<Image> fill;
    Ref<Node> face_;
    Ref<Animator> anim;
};

/// The countdown before a serve duel. It starts the match clock.
class CounterParti : public Component {
public:
    void bind(Binder& b) override;
    void Show();

private:
    Routine count();

    Ref<Label> number_;
};

}  // namespace pertasa
