#pragma once

// The 3D scene. Units are metres.
//
// To draw a frame, every running Visual first takes its pose and then adds finished triangles to a Sketch: in world
// space, already skinned, lit and culled. The scene renderer sends each sheet of the sketch, that is each pair of layer
// and picture, in one draw call. The work is done on the processor because outlines need the posed triangles anyway,
// and because it leaves OpenGL one trivial shader, which is what keeps a machine without a GPU at full speed.
//
// Visuals never touch the game: they draw no random numbers, and during a step they at most note where they are.

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/render/pictures.h"
#include "engine/scene/component.h"

namespace pertasa {

class Camera;

/// In the order of drawing. Only `solid` hides what is drawn later; the others are see-through. A `coat` lies on a
/// solid surface, `marks` lie on coats, and `air` is for what floats.
PERTASA_ENUM(Layer, solid, coat, marks, outline, air);

/// The triangles of one frame.
class Sketch {
public:
    struct Vertex {
        Vec3 position;
        /// (0, 0) is the picture's top left corner. Pictures repeat.
        Vec2 uv;
        Pixel color;
    };

    struct Sheet {
        Layer layer;
        /// Null for plain colour.
        const Picture* picture;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;

        /// The corners go round the edge.
        void addQuad(const std::array<Vertex, 4>& corners);
        /// A rectangle from its centre and the vectors to the middles of its right and top edges.
        void addCard(Vec3 centre, Vec3 toRight, Vec3 toTop, Pixel color, const Rect& uv = {Vec2(0), Vec2(1)});
    };

    /// Empties the sketch for a picture of this size, seen by this camera.
    void begin(const Camera& camera, Vec2 canvasSize);
    /// Stays valid until the next `begin`. Within a layer, sheets are drawn in the order of their first use.
    Sheet& sheet(Layer layer, const Picture* picture);
    const std::deque<Sheet>& sheets() const { return sheets_; }

    const Mat4& toClip() const { return toClip_; }
    Vec3 eye() const { return eye_; }
    Vec3 right() const { return right_; }
    Vec3 up() const { return up_; }
    /// The metres that one canvas pixel covers at this point.
    float pixelSizeAt(Vec3 point) const { return glm::dot(point - eye_, forward_) * pixelAngle_; }
    /// False when nothing of the ball round this point can be in the picture.
    bool sees(Vec3 centre, float radius) const;

private:
    std::deque<Sheet> sheets_;
    Mat4 toClip_{1};
    Vec3 eye_, right_, up_, forward_;
    Vec2 halfCanvas_;
    float pixelAngle_ = 0;
};

/// Something that shows in the 3D scene.
class Visual : public Component {
public:
    /// Moves the nodes that matter only to the picture. All poses are taken before anything is drawn.
    virtual void takePose() {}
    virtual void draw(Sketch&) {}
};

/// Fills the sketch from the world's visuals. False, with nothing done, when no camera is running.
bool sketchScene(Sketch& sketch);

/// A colour as a sheet takes it. An additive one only brightens what lies behind it.
Pixel inkOf(Color color, bool additive);

}  // namespace pertasa
