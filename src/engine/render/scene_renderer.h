#pragma once

#include <memory>

namespace pertasa {

struct DrawStats;

/// Draws the 3D scene, if a camera is running. sketch.h tells how.
class SceneRenderer {
public:
    explicit SceneRenderer(DrawStats& stats);
    ~SceneRenderer();

    void draw();

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace pertasa
