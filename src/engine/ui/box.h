#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/render/pictures.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"

namespace pertasa {

class Painter;

/// A width or a height.
struct Length {
    enum class Kind {
        Fixed,
        /// As much as the content needs.
        Fit,
        /// All that the parent has, or along a row or column an equal share of what is left.
        Fill
    };

    Kind kind = Kind::Fit;
    float pixels = 0;

    static Length fixed(float pixels) { return {Kind::Fixed, pixels}; }
    static Length fill() { return {Kind::Fill}; }
};

/// How a box places its children: each by its own anchor, or one after another.
enum class Flow { Free, Row, Column, Grid };
/// Rows start at the right and columns at the top. `spread` puts the spare room between the children.
PERTASA_ENUM(Placing, start, center, end, spread);

/// The rectangle of a widget, in canvas pixels, and the rules that give it its size and place.
/// After changing a public field from code, call `changed`.
class Box final : public Component {
public:
    Length width, height;
    /// The point of the parent that the same point of this box sits on: (0, 0) is bottom left, (1, 1) top right.
    Vec2 anchor{0.5f};
    /// The point of the box that is the node's position, and so the centre of its scaling and turning.
    Vec2 pivot{0.5f};
    Edges margin, padding;
    /// Placed by its anchor on the parent's whole rectangle, whatever the parent's flow, and no part of its size.
    bool floats = false;

    Flow flow = Flow::Free;
    float gap = 0;
    int columns = 1;
    bool leftToRight = false;
    /// Along the flow, and across it.
    Placing justify = Placing::center, align = Placing::center;

    /// These three hold for everything inside the box too, and need no `changed`.
    float opacity = 1;
    bool clips = false;
    bool tapThrough = false;

    void changed() const;
    void setSize(Vec2 size);
    /// Settles the layout first, if anything has changed.
    Vec2 size() const;
    /// The upright bounds on the canvas, also settled first.
    Rect canvasRect() const;
    /// In the node's own coordinates, as last settled.
    Rect rect() const { return {-pivot * size_, (1.0f - pivot) * size_}; }

private:
    friend class Arranger;

    Vec2 size_{0};
    std::uint64_t measuredIn_ = 0;
    float measuredFor_ = 0;
    Vec2 measured_{0};
};

/// Something that a box shows.
class Graphic : public Component {
public:
    Color color;

    virtual void paint(const Painter& painter, const Box& box) = 0;
    /// The size that a box which fits its content gets from this graphic.
    virtual Vec2 naturalSize(float /*availableWidth*/) { return Vec2(0); }
    /// Whether a pointer at this point of the box stops here.
    virtual bool blocksAt(Vec2 /*localPoint*/) const { return false; }

    /// The box of the same node.
    Box& box() const { return *node().get<Box>(); }
};

/// The top of a tree of widgets, as large as the screen. Higher orders lie above lower ones; among equals, the order
/// of the scene tree decides. A canvas inside another ignores the outer one's layout, opacity and clipping.
class Canvas final : public Component {
public:
    int order = 0;
};

/// Works out the sizes and places of the active widgets of a canvas.
void arrangeCanvas(Node& canvas, Vec2 size);
/// Whether the box's size is the same whatever lies inside it: then a change inside it moves nothing outside.
bool sizeIgnoresContent(const Box& box);
/// Works out the sizes and places of what lies inside the box anew, keeping its own size and place.
void rearrange(Box& box);

/// Tweens the opacity of a box with everything in it, or of one graphic.
Tween tweenOpacity(Box& box, float to, float seconds);
Tween tweenOpacity(Graphic& graphic, float to, float seconds);

}  // namespace pertasa
