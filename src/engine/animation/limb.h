#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// An arm or a leg: three nodes, each a child of the one before and straight below it at rest.
struct Limb {
    Ref<Node> upper, lower, end;
    /// Where the middle joint points at rest: 1 along +z like a knee, -1 the other way like an elbow.
    float bend = 1;

    /// Turns the upper and lower bones so that the end lies on `target`, or as near as the limb is long, with the
    /// middle joint toward the direction `pole`. Both are in world space.
    void reach(Vec3 target, Vec3 pole) const;
};

}  // namespace pertasa
