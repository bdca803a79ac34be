#pragma once

#include <vector>

#include "engine/render/sketch.h"
#include "engine/scene/world.h"

namespace pertasa {

/// Everything round the players, on the root of the layout "stage/hall". It has no colliders.
class HallLook final : public Component {
public:
    void bind(Binder& b) override;

    int count() const { return static_cast<int>(halls_.size()); }
    /// Shows one hall with its court, floor, boards and crowd. Throws for an index out of range.
    void show(int index);

private:
    std::vector<Ref<Node>> halls_;
};

/// How excited the crowd is. Celebrating athletes keep it up, and then it dies down.
class Applause : public Service {
public:
    void keepUp() { lastCause_ = world().time(); }
    /// From 0 to 1.
    float level() const;

private:
    std::optional<double> lastCause_;
};

/// The spectators of the four stands, as cards that face the camera. A stand seen from behind is left out.
class Crowd final : public Visual {
public:
    void bind(Binder& b) override;
    void draw(Sketch& sketch) override;

private:
    struct Fan {
        Vec3 seat, facing;
        int face;
        Pixel shirt, light;
        /// From 0 to 1: the calmer, the more it takes to bring him to his feet.
        float calm;
        bool hasFlag;
    };

    void seatEveryone();
    void drawFan(Sketch& sketch, Sketch::Sheet& sheet, const Fan& fan, float applause) const;

    std::vector<std::string> shirtColors_;
    std::vector<Fan> fans_;
};

}  // namespace pertasa
