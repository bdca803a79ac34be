#pragma once

// The screen: canvases of widgets over the 3D scene.
//
// Everything is in canvas pixels, with the origin in the centre and y up. The canvas is at least 1280 x 720 and grows
// on one axis to the window's shape, so what is anchored to an edge stays on it. A widget is a node with a Box, which
// gives it a rectangle, and Graphics, which paint it. Layout settles at the end of a frame in which something
// changed, or earlier when a size is asked for. Later siblings are drawn on top and get pointers first.

#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/box.h"

namespace pertasa {

class SpriteBatch;

inline const Vec2 kDesignSize{1280, 720};

class Screen : public Service {
public:
    void setWindowSize(glm::ivec2 pixels);
    glm::ivec2 windowSize() const { return windowSize_; }
    float pixelsPerUnit() const;
    Rect canvasRect() const { return Rect::around(Vec2(0), Vec2(windowSize_) / pixelsPerUnit()); }
    /// From window pixels, which count from the top left.
    Vec2 toCanvas(Vec2 windowPoint) const;

    void invalidate() { stale_ = true; }
    /// Brings the layout up to date.
    void settle();
    /// Changes each time the layout is arranged anew, and only then; no two layouts share one.
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    /// The active canvases, lowest first.
    const std::vector<Ref<Canvas>>& canvases();
    /// The topmost widget that blocks pointers at this point; empty if there is none.
    Ref<Node> widgetAt(Vec2 point);
    void draw(SpriteBatch& batch);

    void endFrame() override { settle(); }

private:
    glm::ivec2 windowSize_{kDesignSize};
    std::vector<Ref<Canvas>> canvases_;
    std::uint64_t settledTree_ = 0;
    bool stale_ = true;
    std::uint64_t layoutVersion_ = 0;
    static inline std::uint64_t lastLayout_ = 0;
};

inline Screen& screen() {
    return service<Screen>();
}

/// Whether the first node is drawn after the second, and so over it: by their canvases' order, and within one canvas
/// by the order of the tree. Both must be active.
bool drawnAfter(const Node& upper, const Node& lower);

}  // namespace pertasa
