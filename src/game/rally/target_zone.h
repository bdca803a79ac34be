#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// The rectangle or disc on the far half at which lessons and challenges ask the user to aim. Its size is its scale.
/// The layout "CubeArea" makes one.
class CubeArea : public Component {
public:
    float XMax = 0, XMin = 0, Zmax = 0, ZMin = 0;

    void bind(Binder& b) override;
    /// Recomputes the bounds.
    void cals();
    bool Check(Vec3 pos);
    /// A hit on a visible disc makes a sound.
    bool CheckCircle(Vec3 pos) const;
    /// Shows a rectangle.
    void NewRandmoePos();
    /// Shows a disc.
    void NewRandmoePosCircle();
    /// Moves it to the half that the user's side now plays toward; the sides change halves at each set.
    void faceTheUsersSide();

private:
    void place(Vec2 centre, Vec2 size, bool round);

    Ref<Node> rectangle_, disc_;
};

}  // namespace pertasa
