#pragma once

#include <vector>

#include "engine/render/sketch.h"
#include "engine/scene/node.h"

namespace pertasa {

class Mesh;
class Particles;

/// The drawn ball, on the root of the layout "stage/ball": larger than life, spinning with its flight, and flashing
/// where it is struck. It only follows its node.
class BallLook final : public Visual {
public:
    void bind(Binder& b) override;

    /// The running ball closest to this point; empty if there is none.
    static Ref<BallLook> nearestTo(Vec3 point);

    /// Keeps the present picture when given none.
    void setTexture(const Picture* picture);
    /// The trails, switched off and named "Electrec", "Fire", "Rotate", "Hammer", "Storm", "Accuracy2" and "10".
    const std::vector<Ref<Node>>& effects() const { return effects_; }
    /// The point closest to `point` that the ball passes within these seconds, if it flies straight on.
    Vec3 nearestOnFlight(Vec3 point, float seconds) const;

    void takePose() override;

private:
    void onEnable() override;
    void lateUpdate() override;

    Ref<Mesh> leather_;
    Ref<Particles> flash_;
    std::vector<Ref<Node>> effects_;

    Vec3 lastPlace_{0}, velocity_{0}, struckAt_{0};
    double struckTime_ = 0;
    Quat spin_{1, 0, 0, 0};
};

}  // namespace pertasa
