#pragma once

#include <string>

#include "engine/ui/box.h"
#include "engine/ui/text_layout.h"

namespace pertasa {

/// The smallest text that reads on a phone held at arm's length, in window pixels.
inline constexpr float kSmallestTextPixels = 16;

/// A text. After changing a public field other than the colours from code, call `box().changed()`.
/// Whatever its style says, it is set no smaller than `kSmallestTextPixels` on the window.
class Label final : public Graphic {
public:
    TextStyle style;
    /// Where the text sits when the box is taller: `start` is the top.
    Placing verticalAlign = Placing::center;
    bool wraps = false;
    /// The text shrinks down to this size to fit its box; 0 keeps its size.
    float smallestSize = 0;
    /// The scale at which the boxes above show it for good, as a card drawn small: its size on the canvas grows to
    /// stay readable.
    float shownScale = 1;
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
        float floor = 0;
        Vec2 room{-1};
        TextLayout layout;
    };

    const TextLayout& setIn(Vec2 room, Setting& cache) const;
    Rect inner() const;
    /// The size, in its own units, below which it would read under `kSmallestTextPixels`.
    float readableSize() const;

    std::string text_;
    Setting measured_, shown_;
};

/// Tells every text under the node that it is shown at this scale for good.
void showTextsAt(Node& root, float scale);

}  // namespace pertasa
