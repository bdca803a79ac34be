// The layout tags of the widgets. docs/making-a-screen.md lists their attributes.

#include "engine/ui/widget_tags.h"

#include <fmt/core.h>

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/theme.h"

namespace pertasa {

namespace {

PERTASA_ENUM(ScrollDirection, horizontal, vertical);

// A word that is neither "fill" nor "fit" has to parse as a number, taken as a fixed length. "fit"
// is the default Length. Reading *pixels below relies on fail() not coming back, since the
// optional is empty in that case.
Length toLength(Attributes& a, const std::string& word) {
    if (word == "fill" || word == "fit") return word == "fill" ? Length::fill() : Length{};
    const auto pixels = parseFloat(word);
    if (!pixels) a.fail(fmt::format("a size is a number, \"fill\" or \"fit\", not \"{}\"", word));
    return Length::fixed(*pixels);
}

void readSize(Attributes& a, Box& box) {
    if (std::vector<std::string> words; a.read("size", words)) {
        if (words.empty() || words.size() > 2) a.fail("\"size\" takes one or two words");
        // One word serves both sides, because front() and back() are then the same entry: "fill"
        // fills both ways. With "120 fit" the width is fixed at 120 and the height fits. The count
        // is checked first, as front() and back() need at least one word.
        box.width = toLength(a, words.front());
        box.height = toLength(a, words.back());
    }
    // The element's own "size" outranks the "width" or "height" of its style.
    const auto counts = [&](std::string_view side) {
        // A side written on the element itself counts in any case. One that came from a style
        // counts only while the element writes no "size": with size="100 40" written and a width
        // of 300 from the style, the width stays 100.
        return a.has(side) && (a.isWritten(side) || !a.isWritten("size"));
    };
    if (counts("width")) box.width = toLength(a, a.get<std::string>("width"));
    if (counts("height")) box.height = toLength(a, a.get<std::string>("height"));
}

/// One number for all sides, two for vertical and horizontal, or top, right, bottom and left.
void readEdges(Attributes& a, std::string_view name, Edges& edges) {
    std::vector<float> n;
    if (!a.read(name, n)) return;
    // Three numbers are refused because the wrap-around below would not give them a sensible
    // meaning: index 3 % 3 is 0, so the left side would silently repeat the top.
    if (n.size() != 1 && n.size() != 2 && n.size() != 4) a.fail(fmt::format("\"{}\" takes 1, 2 or 4 numbers", name));
    // The modulo spreads short lists over top, right, bottom and left. Two numbers 4 and 8 are
    // picked by the indices 0, 1, 0, 1 and give 4, 8, 4, 8; a single number is picked four times.
    edges = {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
}

/// Words such as "top-left", "bottom" or "center".
void readPoint(Attributes& a, std::string_view name, Vec2& point) {
    std::string text;
    if (!a.read(name, text)) return;
    // Both axes start in the middle, so an axis that no word names stays centred: "top" gives
    // (0.5, 1) and "top-left" gives (0, 1). Without the attribute the point keeps the value it
    // came with, as the return above precedes this reset.
    point = Vec2(0.5f);
    for (const std::string& word : split(text, '-')) {
        if (word == "left" || word == "right") {
            point.x = word == "right";
        } else if (word == "top" || word == "bottom") {
            // The vertical axis points up: top is 1 and bottom is 0.
            point.y = word == "top";
        } else if (word != "center") {
            a.fail(fmt::format("\"{}\" must be like top-left, bottom or center", name));
        }
    }
}

void readFlow(Attributes& a, Box& box, Flow flow) {
    box.flow = flow;
    a.read("gap", box.gap);
    a.read("ltr", box.leftToRight);
    a.read("justify", box.justify);
    a.read("align", box.align);
    // Only a grid must name its columns. Zero or a negative number becomes 1, so a grid has at
    // least one column.
    if (flow == Flow::Grid) box.columns = std::max(1, a.require<int>("columns"));
}

void readFrame(Node& node, Attributes& a) {
    const Picture* picture = nullptr;
    readPicture(a, "frame", picture);
    // An element with neither a picture nor a "fill" gets no Image at all. frame="none" leaves the
    // picture null too, so it adds a frame only together with "fill".
    if (!picture && !a.has("fill")) return;
    Image& frame = node.add<Image>();
    frame.isFrame = true;
    frame.fit = ImageFit::stretch;
    frame.isPlain = readColor(a, "fill", frame.color);
    frame.setPicture(picture);
}

Button& buttonOn(Node& node, Attributes& a) {
    // buildWidget has already made the button when the element has "on-tap", and the tags that
    // need a button call this again. Handing back the existing one keeps a single Button on the
    // node and reads its attributes once.
    if (const auto existing = node.get<Button>()) return *existing;
    applyStyles(a, "tappable");
    Button& button = node.add<Button>();
    a.read("on-tap", button.tapped);
    a.read("dip", button.dip);
    a.read("sound", button.sound);
    // "none" silences the button. It has to be cleared before the lookup below, which would
    // otherwise search for a clip of that name. An unknown clip thus fails while the layout is
    // built, not at the first tap.
    if (button.sound == "none") button.sound.clear();
    if (!button.sound.empty() && !findClip(button.sound)) a.fail(fmt::format("unknown sound \"{}\"", button.sound));
    readPicture(a, "disabled-frame", button.disabledFrame);
    button.setInteractable(a.get("interactable", true));
    return button;
}

// A default Length means "fit", so a caller that passes no sizes gets a box that fits its content.
Box& addInnerBox(Node& parent, std::string name, Length width = {}, Length height = {}) {
    Box& box = parent.addChild(std::move(name)).add<Box>();
    box.width = width;
    box.height = height;
    return box;
}

// The text is a parameter because each tag keeps it elsewhere: "text" for a label, "label" for a
// button, "hint" for an input. The look comes from the attributes of the outer element, so a
// "font-size" written on a button reaches its inner label.
Label& addLabel(Node& node, Attributes& a, std::string_view text) {
    applyStyles(a, "text");
    Label& label = node.add<Label>();
    a.read("font-size", label.style.size);
    a.read("bold", label.style.bold);
    a.read("text-align", label.style.align);
    a.read("direction", label.style.direction);
    a.read("valign", label.verticalAlign);
    a.read("wrap", label.wraps);
    a.read("shrink", label.smallestSize);
    a.read("outline", label.outline);
    readColor(a, "color", label.color);
    readColor(a, "outline-color", label.outlineColor);
    label.setText(text);
    return label;
}

void addIcon(Node& parent, Attributes& a, std::string_view attribute) {
    const Picture* picture = nullptr;
    if (!readPicture(a, attribute, picture)) return;
    // "icon-size" is one number for both sides and makes a square; without it the icon box fits
    // its picture.
    const auto side = a.has("icon-size") ? Length::fixed(a.get<float>("icon-size")) : Length{};
    addInnerBox(parent, "icon", side, side).node().add<Image>().setPicture(picture);
}

void buildCanvas(Node& node, Attributes& a) {
    buildWidget(node, a, "canvas");
    a.read("order", node.add<Canvas>().order);
}

void buildImage(Node& node, Attributes& a) {
    buildWidget(node, a, "image");
    Image& image = node.add<Image>();
    const Picture* picture = nullptr;
    readPicture(a, "src", picture);
    image.setPicture(picture);
    // Without a written "fit", a picture with slice borders is stretched and any other is
    // contained. The null check must come first, since "src" may be absent or "none".
    image.fit = a.get("fit", picture && picture->slice.total() != Vec2(0) ? ImageFit::stretch : ImageFit::contain);
    a.read("amount", image.amount);
    a.read("fill-from", image.fillFrom);
    readColor(a, "color", image.color);
}

void buildVeil(Node& node, Attributes& a) {
    buildWidget(node, a, "veil");
    Veil& veil = node.add<Veil>();
    readColor(a, "color", veil.color);
    readPicture(a, "edge", veil.edge);
    a.read("target", veil.target);
}

void buildLabel(Node& node, Attributes& a) {
    buildWidget(node, a, "label");
    addLabel(node, a, a.get<std::string>("text"));
}

void buildButton(Node& node, Attributes& a) {
    readFlow(a, buildWidget(node, a, "button"), Flow::Row);
    buttonOn(node, a);
    // The label is added before the icon, so it is the earlier child in the button's row. Either
    // may be left out.
    if (a.has("label")) addLabel(addInnerBox(node, "label").node(), a, a.get<std::string>("label"));
    addIcon(node, a, "icon");
}

Slider& addSlider(Node& node, Attributes& a) {
    Slider& slider = node.add<Slider>();
    a.read("min", slider.min);
    a.read("max", slider.max);
    a.read("whole", slider.wholeNumbers);
    a.read("ltr", slider.leftToRight);
    readPicture(a, "bar", slider.fill);
    readPicture(a, "handle", slider.handle);
    readColor(a, "bar-color", slider.color);
    // "min" has to be read by now, as it is also the starting value when "value" is absent.
    // "on-change" is read only afterwards, so its handler is not yet bound while the starting
    // value is set.
    slider.setValue(a.get("value", slider.min));
    a.read("on-change", slider.changed);
    return slider;
}

void buildBar(Node& node, Attributes& a) {
    buildWidget(node, a, "bar");
    addSlider(node, a);
}

void buildSlider(Node& node, Attributes& a) {
    buildWidget(node, a, "slider");
    addSlider(node, a).makeDraggable();
}

void buildInput(Node& node, Attributes& a) {
    buildWidget(node, a, "input");
    // The text, the hint and the caret all lie in this one clipped window, so text longer than the
    // field is cut at its edges.
    Box& window = addInnerBox(node, "window", Length::fill(), Length::fill());
    window.clips = true;
    window.padding = {0, 2, 0, 2};
    const auto line = [&](const char* name) -> Node& {
        return addInnerBox(window.node(), name, Length::fill(), Length::fill()).node();
    };
    // Both labels take their look from the same attributes; only the hint's colour can then be
    // replaced by "hint-color". The text's label comes first because the caret below copies its
    // font size and colour.
    Label& shown = addLabel(line("text"), a, "");
    Label& hint = addLabel(line("hint"), a, a.get<std::string>("hint"));
    readColor(a, "hint-color", hint.color);
    // The caret is 2 wide and 1.2 times the font size tall, so 24 for a size of 20. It starts
    // fully transparent.
    Box& caret = addInnerBox(window.node(), "caret", Length::fixed(2), Length::fixed(shown.style.size * 1.2f));
    caret.opacity = 0;
    Image& caretInk = caret.node().add<Image>();
    caretInk.isPlain = true;
    caretInk.color = shown.color;

    TextInput& field = node.add<TextInput>(shown, hint, caret);
    a.read("masked", field.masked);
    a.read("numeric", field.numeric);
    a.read("limit", field.limit);
    // The text is set after "masked", "numeric" and "limit", so those settings are in place for
    // it, and before the handlers are bound.
    field.setText(a.get<std::string>("text"));
    a.read("on-change", field.changed);
    a.read("on-end", field.ended);
    a.read("on-submit", field.submitted);
}

void buildDropdown(Node& node, Attributes& a) {
    readFlow(a, buildWidget(node, a, "dropdown"), Flow::Row);
    // The label fills the width that the row leaves, while the icon keeps its own size after it.
    Dropdown& dropdown = node.add<Dropdown>(addLabel(addInnerBox(node, "label", Length::fill()).node(), a, ""));
    addIcon(node, a, "icon");
    // Opening the list is added to the button's taps, so an "on-tap" of the element stays bound
    // beside it. The lambda holds the dropdown by reference; button and dropdown sit on the same
    // node.
    buttonOn(node, a).tapped.add([&dropdown] { dropdown.open(); });
    dropdown.listLayout = a.require<std::string>("list");
    dropdown.rowLayout = a.require<std::string>("row");
    std::vector<std::string> options;
    a.eachChild("option", [&](Attributes& option) { options.push_back(option.require<std::string>("text")); });
    dropdown.setOptions(std::move(options));
    a.read("on-change", dropdown.changed);
}

void buildScroll(Node& node, Attributes& a) {
    Box& view = buildWidget(node, a, "scroll");
    view.clips = true;
    const bool vertical = a.get("direction", ScrollDirection::vertical) == ScrollDirection::vertical;
    Box& content = addInnerBox(node, "content");
    // "columns" turns a vertical scroll into a grid; a horizontal one is a row whether or not it
    // has them.
    readFlow(a, content, !vertical ? Flow::Row : a.has("columns") ? Flow::Grid : Flow::Column);
    (vertical ? content.width : content.height) = Length::fill();
    // The content starts at the top when vertical, and at the left or right end when horizontal.
    // This must follow readFlow, which reads "ltr" into leftToRight.
    content.anchor = vertical ? Vec2(0.5f, 1) : Vec2(content.leftToRight ? 0 : 1, 0.5f);
    // The padding scrolls with the rows.
    content.padding = std::exchange(view.padding, {});
    // The element's children go under the content box, not under the view itself, so they move
    // together when it scrolls.
    a.childrenInto(content.node());

    ScrollView& scroll = node.add<ScrollView>(content, vertical ? 1 : 0);
    readPicture(a, "thumb", scroll.thumb);
    a.read("on-change", scroll.changed);
}

void buildJoystick(Node& node, Attributes& a) {
    buildWidget(node, a, "joystick");
    Joystick& stick = node.add<Joystick>();
    a.read("handle", stick.handle);
    a.read("range", stick.handleRange);
    a.read("dead-zone", stick.deadZone);
    a.read("snap", stick.snaps);
    a.read("keys", stick.keys);
    a.read("on-press", stick.pressed);
    a.read("on-release", stick.released);
}

// The box, row, column and grid tags need nothing beyond buildWidget and a flow, so they are
// written in place.
const LayoutTag tags[] = {
    {"canvas", buildCanvas},
    {"box", [](Node& node, Attributes& a) { buildWidget(node, a, "box"); }},
    {"row", [](Node& node, Attributes& a) { readFlow(a, buildWidget(node, a, "row"), Flow::Row); }},
    {"column", [](Node& node, Attributes& a) { readFlow(a, buildWidget(node, a, "column"), Flow::Column); }},
    {"grid", [](Node& node, Attributes& a) { readFlow(a, buildWidget(node, a, "grid"), Flow::Grid); }},
    {"image", buildImage},
    {"veil", buildVeil},
    {"label", buildLabel},
    {"button", buildButton},
    {"bar", buildBar},
    {"slider", buildSlider},
    {"input", buildInput},
    {"dropdown", buildDropdown},
    {"scroll", buildScroll},
    {"joystick", buildJoystick},
};

}  // namespace

Box& buildWidget(Node& node, Attributes& a, std::string_view tag) {
    // Styles come first because they add defaults to the attributes, which the reads below and
    // those of the tag's own builder then find.
    applyStyles(a, tag);
    Box& box = node.add<Box>();
    readSize(a, box);
    readPoint(a, "anchor", box.anchor);
    readPoint(a, "pivot", box.pivot);
    readEdges(a, "margin", box.margin);
    readEdges(a, "padding", box.padding);
    a.read("float", box.floats);
    a.read("opacity", box.opacity);
    a.read("clip", box.clips);
    a.read("tap-through", box.tapThrough);
    readFrame(node, a);
    // The button is made here for any tag with "on-tap", before the tag's builder adds its own
    // components.
    if (a.has("on-tap")) buttonOn(node, a);
    return box;
}

}  // namespace pertasa
