#pragma once

// Two small objects that a match's layout may place.

#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

/// The start picture: it shows its frames in turn, a second each. The layout "Text_start" makes one.
class Text_start : public Component {
public:
    void bind(Binder& b) override;

private:
    void onStart() override { startRoutine(X()); }
    Routine X();

    std::vector<Ref<Node>> frames_;
};

/// Marks the ends of a segment along its own forward axis, and a point between them.
class NewBehaviourScript : public Component {
public:
    Ref<Node> poin1, poin2, obj;
    /// How far `obj` lies from `poin1` toward `poin2`, as a fraction, and half the segment's length.
    float per = 0, Dis = 0;

    void bind(Binder& b) override;
    static Vec3 LerpByDistance(Vec3 A, Vec3 B, float x) { return A + (B - A) * x; }

private:
    void update() override;
};

}  // namespace pertasa
