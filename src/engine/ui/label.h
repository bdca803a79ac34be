#pragma once

#include <string>

#include "engine/ui/box.h"
#include "engine/ui/text_layout.h"

namespace pertasa {

/// A text. After changing a public field other than the colours from code, call `box().changed()`.
class Label final : public Graphic {
public:
    TextStyle style;
    /// Where the text sits when the box is taller: `start` is the top.
    Placing verticalAlign = Placing::center;
    bool wraps = false;
    /// The text shrinks down to this size to fit its box; 0 keeps its size.
    float smallestSize = 0;
    float outline = 0;
    Color outlineColor;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    void setNumber(std::int64_t number) { setText(std::to_string(number)); }

    /// The text as set in its box now, and where its top left corner lies in the node.
    const TextLayout& layout();
    Vec2 topLeft();
    bool overflows();

    void paint(const Painter& painter, const Box& box) override;
    Vec2 naturalSize(float availableWidth) override;

private:
    struct Setting {
        std::string text;
        TextStyle style;
        Vec2 room{-1};
        TextLayout layout;
    };

    const TextLayout& setIn(Vec2 room, Setting& cache) const;
    Rect inner() const;

    std::string text_;
    Setting measured_, shown_;
};

}  // namespace pertasa
