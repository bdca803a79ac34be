/*
 * Collects the triangles of a frame: sketchScene picks a camera, starts the sketch with its view,
 * and lets the running visuals pose and then draw. The lists of cameras and visuals are kept
 * between frames until the tree's version changes. The view set by `begin` is what later answers
 * questions of size and visibility.
 */
#include "engine/render/sketch.h"

#include "engine/render/camera.h"
#include "engine/ui/screen.h"

namespace pertasa {

namespace {

/// The active cameras and visuals, looked up again only when the tree has changed.
struct Cast : Service {
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Visual>> visuals;
    std::optional<std::uint64_t> treeVersion;

    void refresh() {
        // Stores the new version while comparing the old one. At first there is none, which equals
        // no version, so the lists get filled.
        if (std::exchange(treeVersion, world().treeVersion()) == world().treeVersion()) return;
        cameras = world().root().getAllInTree<Camera>();
        visuals = cameras.empty() ? std::vector<Ref<Visual>>() : world().root().getAllInTree<Visual>();
    }

    template <class Call>
    void eachVisual(Call call) const {
        for (const auto& visual : visuals) {
            // The list outlasts single frames, so each entry is checked again for being there and
            // running.
            if (visual && visual->isRunning()) guarded(&visual->node(), [&] { call(*visual); });
        }
    }
};

}  // namespace

void Sketch::Sheet::addQuad(const std::array<Vertex, 4>& corners) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Two triangles share the diagonal from the first corner to the third: starting at vertex 8
    // they are 8, 9, 10 and 8, 10, 11.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Sketch::Sheet::addCard(Vec3 centre, Vec3 toRight, Vec3 toTop, Pixel color, const Rect& uv) {
    addQuad({{{centre - toRight + toTop, uv.min, color},
              {centre + toRight + toTop, {uv.max.x, uv.min.y}, color},
              {centre + toRight - toTop, uv.max, color},
              {centre - toRight - toTop, {uv.min.x, uv.max.y}, color}}});
}

void Sketch::begin(const Camera& camera, Vec2 canvasSize) {
    sheets_.clear();
    toClip_ = camera.toClip(canvasSize.x / canvasSize.y);
    eye_ = camera.node().position();
    right_ = camera.node().right();
    up_ = camera.node().up();
    forward_ = camera.node().forward();
    halfCanvas_ = canvasSize / 2.0f;
    // Metres per pixel at a distance of one metre. If half the view is 0.5 high there and half the
    // canvas is 500 pixels, this is 0.001, and at ten metres a pixel covers 0.01.
    pixelAngle_ = camera.halfHeight(halfCanvas_.x / halfCanvas_.y) / halfCanvas_.y;
}

Sketch::Sheet& Sketch::sheet(Layer layer, const Picture* picture) {
    for (Sheet& sheet : sheets_) {
        if (sheet.layer == layer && sheet.picture == picture) return sheet;
    }
    // A deque does not move its elements when it grows at the end, so sheets handed out earlier
    // stay valid.
    return sheets_.emplace_back(Sheet{layer, picture});
}

bool Sketch::sees(Vec3 centre, float radius) const {
    const Vec3 offset = centre - eye_;
    // Measured at the far side of the ball, where the view is wider, so that a ball partly in view
    // is not dropped.
    const Vec2 reach = halfCanvas_ * pixelSizeAt(centre + forward_ * radius) + radius;
    return std::abs(glm::dot(offset, right_)) < reach.x && std::abs(glm::dot(offset, up_)) < reach.y;
}

bool sketchScene(Sketch& sketch) {
    Cast& cast = service<Cast>();
    cast.refresh();
    // Searched from the back, so the last running camera in the list wins.
    const auto camera = std::find_if(cast.cameras.rbegin(), cast.cameras.rend(),
                                     [](const auto& candidate) { return candidate && candidate->isRunning(); });
    if (camera == cast.cameras.rend()) return false;

    sketch.begin(**camera, screen().canvasRect().size());
    cast.eachVisual([](Visual& visual) { visual.takePose(); });
    cast.eachVisual([&](Visual& visual) { visual.draw(sketch); });
    return true;
}

Pixel inkOf(Color color, bool additive) {
    Pixel ink = Pixel::of(color);
    // Blending keeps 1 - alpha of what lies behind, so an alpha of 0 keeps all of it and adds the
    // ink.
    if (additive) ink.a = 0;
    return ink;
}

}  // namespace pertasa
