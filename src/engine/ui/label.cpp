/*
 * Sets a text at the largest size that fits its box, and places and paints the result. Measuring
 * for the box's own size and setting for display both go through setIn(), each with its own cache,
 * so that neither throws out the other's layout.
 */
#include "engine/ui/label.h"

#include "engine/ui/painter.h"
#include "engine/ui/screen.h"

namespace pertasa {

namespace {

/// A line's height has air above and below its ink, which a tight box may do without.
bool fitsIn(const TextLayout& text, Vec2 room) {
    return text.size.x <= room.x + 0.5f && text.size.y - 0.3f * text.fontSize <= room.y;
}

}  // namespace

void Label::setText(std::string_view text) {
    if (text_ == text) return;
    text_ = text;
    // A counter in a box of fixed size changes nothing around it.
    if (box().width.kind == Length::Kind::Fit || box().height.kind == Length::Kind::Fit) world().noteChanged(node());
}

float Label::readableSize() const {
    // At half a pixel per unit and a shown scale of 0.8, 16 pixels need a size of 40.
    return kSmallestTextPixels / (screen().pixelsPerUnit() * shownScale);
}

const TextLayout& Label::setIn(Vec2 room, Setting& cache) const {
    const float readable = readableSize();
    // The readable size is part of the key, since it changes with the window while text, style and
    // room stay the same.
    if (cache.room == room && cache.style == style && cache.floor == readable && cache.text == text_)
        return cache.layout;
    cache = {text_, style, readable, room};
    TextStyle tried = style;
    tried.size = std::max(style.size, readable);
    // Shrinking to fit stops where the text would no longer read.
    const float smallest = smallestSize > 0 ? std::max(smallestSize, readable) : tried.size;
    // Goes down in steps of 1 and ends exactly on `smallest`: from 22 to 20.5 it tries 22, 21 and
    // 20.5. The last try is returned even if it does not fit, which is what overflows() reports.
    for (;; tried.size = std::max(tried.size - 1, smallest)) {
        cache.layout = layOutText(text_, tried, wraps ? room.x : kUnlimited);
        if (tried.size <= smallest || fitsIn(cache.layout, room)) return cache.layout;
    }
}

Vec2 Label::naturalSize(float availableWidth) {
    const bool adapts = wraps || smallestSize > 0;
    const TextLayout& text = setIn({adapts ? availableWidth : kUnlimited, kUnlimited}, measured_);
    return glm::ceil(text.size);
}

Rect Label::inner() const {
    return box().padding.inside(box().rect());
}

const TextLayout& Label::layout() {
    return setIn(inner().size(), shown_);
}

Vec2 Label::topLeft() {
    const Rect room = inner();
    const Vec2 spare = room.size() - layout().size;
    const float across = style.align == TextAlign::left ? 0 : style.align == TextAlign::right ? 1 : 0.5f;
    const float down = verticalAlign == Placing::start ? 0 : verticalAlign == Placing::end ? 1 : 0.5f;
    // The y axis points up, so the text hangs from the top edge. Spare room is negative when the
    // text is too large, and a centred text then sticks out equally on both sides.
    return {room.min.x + spare.x * across, room.max.y - spare.y * down};
}

bool Label::overflows() {
    return !text_.empty() && !fitsIn(layout(), inner().size());
}

void showTextsAt(Node& root, float scale) {
    for (const auto& label : root.getAllInTree<Label>(Search::All)) {
        label->shownScale = scale;
        label->box().changed();
    }
}

void Label::paint(const Painter& painter, const Box&) {
    if (!text_.empty()) painter.text(layout(), topLeft(), color, outline, outlineColor);
}

}  // namespace pertasa
