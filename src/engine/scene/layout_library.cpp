// Reads the layout files and works out their templates, uses and repeats.

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_element.h"

namespace pertasa {

namespace {

using Elements = std::vector<LayoutElement>;
template <class Value>
using ByName = std::map<std::string, Value, std::less<>>;

// Depth 24 is still expanded and depth 25 fails. This count is what stops layouts that use each
// other without end.
constexpr int kDeepestNesting = 24;

// Reading also removes the attribute, so what is left can go on to the node or a template's root.
// Absent gives nullopt, which differs from given but empty.
std::optional<std::string> takeAttribute(LayoutElement& element, std::string_view name) {
    const auto found = std::ranges::find(element.attributes, name, &LayoutAttribute::name);
    if (found == element.attributes.end()) return std::nullopt;
    std::string value = std::move(found->value);
    element.attributes.erase(found);
    return value;
}

void appendTo(auto& list, auto more) {
    list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

class FileReader {
public:
    FileReader(std::string_view file, std::string_view xml) : file_(file), xml_(xml) {}

    LayoutElement read() {
        pugi::xml_document document;
        // pugixml parses a copy, so xml_ stays as written and placeAt can count its lines.
        // Comments and the XML declaration are left out of the tree, so the first child is the
        // element.
        const auto result = document.load_buffer(xml_.data(), xml_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) placeAt(result.offset).fail(result.description());
        LayoutElement root = convert(document.first_child());
        if (const auto extra = document.first_child().next_sibling()) {
            placeAt(extra.offset_debug()).fail("several layouts in one file need <layouts> around them");
        }
        return root;
    }

private:
    /// Offsets must come in rising order.
    LayoutPlace placeAt(std::ptrdiff_t offset) {
        for (; counted_ < std::min(offset, std::ssize(xml_)); ++counted_) line_ += xml_[counted_] == '\n';
        return {file_, line_};
    }

    LayoutElement convert(pugi::xml_node source) {
        LayoutElement element{source.name(), placeAt(source.offset_debug())};
        if (source.type() != pugi::node_element) element.place.fail("text belongs in an attribute");
        for (const auto attribute : source.attributes()) {
            if (element.attribute(attribute.name()))
                element.place.fail(fmt::format("{} is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), element.place});
        }
        for (const auto child : source.children()) element.children.push_back(convert(child));
        return element;
    }

    std::string_view file_;
    std::string_view xml_;
    std::ptrdiff_t counted_ = 0;
    int line_ = 1;
};

/// The children that a template was given, by the name of the slot that they go to.
using Slots = ByName<Elements>;

/// Where in the nest of files and templates an element is being worked out.
struct Context {
    int scope = 0;
    int depth = 0;
    ByName<std::string> parameters;
    // Null outside a template's body. fillSlot takes lists out of it, so what remains was claimed
    // by no slot.
    Slots* slots = nullptr;
    /// Inside its own body, a template's name means the engine's tag of that name.
    std::string_view ownTemplate;
};

std::string substitute(std::string_view text, const Context& context) {
    std::string result;
    for (std::size_t open = 0; (open = text.find('{')) != std::string_view::npos;) {
        // A brace with no partner or with an unknown name stays as written, and inserted values
        // are not searched again. With i = 2, "{i}/{x}" gives "2", then "/{", then "x}", so
        // "2/{x}".
        const auto close = text.find('}', open);
        const auto found = context.parameters.find(text.substr(open + 1, close - open - 1));
        const bool known = close != std::string_view::npos && found != context.parameters.end();
        result.append(text.substr(0, open)).append(known ? found->second : "{");
        text.remove_prefix((known ? close : open) + 1);
    }
    return result.append(text);
}

/// The element without children, its parameters filled in and its ids and scripts set apart.
LayoutElement fillIn(const LayoutElement& written, const Context& context) {
    LayoutElement element{written.tag, written.place, context.scope};
    for (const auto& attribute : written.attributes) {
        std::string value = substitute(attribute.value, context);
        const bool isCondition = attribute.name == "if" || attribute.name == "unless";
        // title="{title}" vanishes when the parameter is empty, while title="" is kept. An emptied
        // condition must stay, or a missing "if" would count as true. Repeat has been dealt with
        // by expand.
        if (attribute.name == "repeat" || (value.empty() && !attribute.value.empty() && !isCondition)) continue;
        element.attributes.push_back({attribute.name, std::move(value), attribute.place, context.scope});
    }
    for (const auto& id : splitWords(takeAttribute(element, "id").value_or("")))
        element.ids.push_back({id, context.scope});
    for (const auto& script : splitWords(takeAttribute(element, "script").value_or(""))) {
        element.scripts.push_back({script, context.scope});
    }
    return element;
}

bool takeConditions(LayoutElement& element) {
    const auto holds = [](const std::string& value) { return !value.empty() && value != "false"; };
    // Both attributes are taken whatever their values, so neither reaches the node. Empty and
    // "false" do not hold; "0" does.
    const bool wanted = holds(takeAttribute(element, "if").value_or("true"));
    return !holds(takeAttribute(element, "unless").value_or("")) && wanted;
}

/// Puts what was written on a template's tag or a <use> on the root that it stands for.
void layOver(LayoutElement& root, LayoutElement outer) {
    // The outer id names the node rather than an inner one, but a name given inside is kept.
    appendTo(outer.ids, std::move(root.ids));
    root.ids = std::move(outer.ids);
    for (auto& attribute : outer.attributes) {
        // The outer value replaces the inner one of that name. It keeps its own place and scope,
        // so errors point to where it was written.
        takeAttribute(root, attribute.name);
        root.attributes.push_back(std::move(attribute));
    }
    appendTo(root.scripts, std::move(outer.scripts));
    appendTo(root.children, std::move(outer.children));
}

class Library {
public:
    Library() {
        const Path folder = contentPath("assets");
        for (const Path& file : listFiles(folder / "layouts", ".xml")) {
            add(("assets" / file.lexically_relative(folder)).string(), readFile(file).value_or(""), false);
        }
    }

    void add(std::string_view origin, std::string_view xml, bool mayReplace) {
        // Places hold views of this name for the program's life, so it is stored in a deque, which
        // does not move its strings as it grows.
        LayoutElement root = FileReader(fileNames_.emplace_back(origin), xml).read();
        for (auto& element : root.tag == "layouts" ? std::move(root.children) : Elements{root}) {
            const bool isTemplate = element.tag == "template";
            const auto name = takeAttribute(element, isTemplate ? "name" : "key");
            if (!name) element.place.fail(isTemplate ? "a template needs a name" : "a layout needs a key");
            auto& shelf = isTemplate ? templates_ : written_;
            if (!mayReplace && shelf.contains(*name)) {
                element.place.fail(fmt::format("\"{}\" is also in {}", *name, shelf.at(*name).place.file));
            }
            shelf[*name] = std::move(element);
        }
        // A finished layout may contain a replaced one, so the whole cache goes. Nodes already
        // built keep their elements in kept_.
        ready_.clear();
    }

    const ByName<LayoutElement>& written() const { return written_; }

    const LayoutElement& layoutFor(std::string_view key) {
        if (const auto found = ready_.find(key); found != ready_.end()) return *found->second;
        if (!written_.contains(key))
            throw ContentError("assets/layouts", fmt::format("no layout has the key \"{}\"", key));
        // The right side runs first, so a layout that fails to expand leaves no null pointer in
        // ready_.
        return *(ready_[std::string(key)] = &kept_.emplace_back(expandLayout(key, 0)));
    }

private:
    LayoutElement expandLayout(std::string_view key, int depth) {
        const LayoutElement& written = written_.find(key)->second;
        Elements roots;
        // A new scope for each expansion keeps the ids of two uses of one layout apart. No
        // parameters or slots are passed, so the caller's {title} is unknown here.
        expand(written, {++lastScope_, depth}, roots);
        if (roots.size() != 1) written.place.fail("a layout must make exactly one node");
        // "ui/shop" is named "shop"; with no slash, npos + 1 is 0 and the whole key is the name. A
        // used layout is left unnamed for applyUse to decide.
        if (!roots.front().attribute("name") && depth == 0) {
            roots.front().attributes.push_back({"name", std::string(key.substr(key.rfind('/') + 1)), written.place});
        }
        return std::move(roots.front());
    }

    void expand(const LayoutElement& written, const Context& context, Elements& out) {
        if (context.depth > kDeepestNesting) written.place.fail("templates or layouts use each other in a circle");
        const LayoutAttribute* repeat = written.attribute("repeat");
        if (!repeat) return expandOnce(written, context, out);

        // Filled in with the surrounding parameters, so repeat="{count}" works. Zero or a negative
        // count makes no element.
        const auto count = parseInt(substitute(repeat->value, context));
        if (!count) written.place.fail("repeat must be a whole number");
        // The copy keeps i and n from reaching the siblings, and lets an inner repeat hide the
        // outer ones.
        Context counted = context;
        for (int i = 0; i < *count; ++i) {
            counted.parameters["i"] = std::to_string(i);
            counted.parameters["n"] = std::to_string(i + 1);
            expandOnce(written, counted, out);
        }
    }

    void expandOnce(const LayoutElement& written, const Context& context, Elements& out) {
        LayoutElement element = fillIn(written, context);
        // Comes before the children, so a fault such as an unknown key inside an unwanted branch
        // is not reported.
        if (!takeConditions(element)) return;
        // Children are worked out with the writer's parameters and scope before the tag is looked
        // at, so what goes into a slot sees the names around it, not the template's.
        for (const auto& child : written.children) expand(child, context, element.children);

        if (element.tag == "slot") {
            fillSlot(std::move(element), context, out);
        } else if (element.tag == "use") {
            out.push_back(applyUse(std::move(element), context));
        } else if (templates_.contains(element.tag) && element.tag != context.ownTemplate) {
            out.push_back(applyTemplate(std::move(element), context));
        } else {
            out.push_back(std::move(element));
        }
    }

    /// A slot that was given nothing shows its own children.
    static void fillSlot(LayoutElement slot, const Context& context, Elements& out) {
        if (!context.slots) slot.place.fail("<slot> belongs inside a template");
        // Extracting means that a second slot of the same name shows its own children.
        auto given = context.slots->extract(takeAttribute(slot, "name").value_or(""));
        Elements content = given ? std::move(given.mapped()) : std::move(slot.children);
        // Hands the content on when this slot is itself written inside another template's tag:
        // applyTemplate reads the added attribute there.
        if (const auto* onward = slot.attribute("slot")) {
            for (auto& element : content) element.attributes.push_back(*onward);
        }
        appendTo(out, std::move(content));
    }

    LayoutElement applyUse(LayoutElement use, const Context& context) {
        const std::string key = takeAttribute(use, "key").value_or("");
        if (!written_.contains(key)) use.place.fail(fmt::format("no layout has the key \"{}\"", key));
        LayoutElement root = expandLayout(key, context.depth + 1);
        // The key is the last choice for a name, after one on the root, one on the use and the
        // use's id, which fill takes when there is no name.
        if (!root.attribute("name") && !use.attribute("name") && use.ids.empty()) {
            use.attributes.push_back({"name", key.substr(key.rfind('/') + 1), use.place});
        }
        layOver(root, std::move(use));
        return root;
    }

    LayoutElement applyTemplate(LayoutElement call, const Context& context) {
        const auto& [name, definition] = *templates_.find(call.tag);
        Slots slots;
        // Keeps the caller's scope, so scripts around the tag see ids in the template's body,
        // unlike those of a use. The parameters start empty: {i} of a surrounding repeat must be
        // passed as an attribute.
        Context inner{context.scope, context.depth + 1, {}, &slots, name};
        for (const auto& parameter : definition.attributes) {
            inner.parameters[parameter.name] = takeAttribute(call, parameter.name).value_or(parameter.value);
        }
        for (auto& child : std::exchange(call.children, {})) {
            const auto slot = takeAttribute(child, "slot");
            // A part with no slot stays on the call and so lands on the template's root, not in
            // the unnamed slot.
            auto& list = !slot && isPartOfParent(child.tag) ? call.children : slots[slot.value_or("")];
            list.push_back(std::move(child));
        }

        Elements roots;
        for (const auto& body : definition.children) expand(body, inner, roots);
        if (roots.size() != 1) definition.place.fail("a template must make exactly one node");
        for (auto& [slot, children] : slots) {
            // This is what no slot extracted: the unnamed list goes to the end of the root, a
            // named one is an error. A list is created together with its first child, so front()
            // exists.
            if (!slot.empty()) children.front().place.fail(fmt::format("<{}> has no slot \"{}\"", name, slot));
            appendTo(call.children, std::move(children));
        }
        layOver(roots.front(), std::move(call));
        return std::move(roots.front());
    }

    std::deque<std::string> fileNames_;
    ByName<LayoutElement> written_;
    ByName<LayoutElement> templates_;
    /// Nodes point into these, so they stay even when their layout is replaced.
    std::deque<LayoutElement> kept_;
    ByName<const LayoutElement*> ready_;
    int lastScope_ = 0;
};

Library& library() {
    // Built at the first use, reading the files then. If that throws, the next use tries again.
    static Library instance;
    return instance;
}

}  // namespace

void LayoutPlace::fail(std::string_view problem) const {
    throw ContentError(file, line, problem);
}

const LayoutAttribute* LayoutElement::attribute(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &LayoutAttribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

const LayoutElement& layoutFor(std::string_view key) {
    return library().layoutFor(key);
}

LayoutElement parseLayoutText(std::string_view file, std::string_view xml) {
    return FileReader(file, xml).read();
}

bool hasLayout(std::string_view key) {
    // Looks at layouts and not at templates, and does not expand anything, so true does not mean
    // that the layout can be built.
    return library().written().contains(key);
}

std::vector<std::string> layoutKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, layout] : library().written()) keys.push_back(key);
    return keys;
}

void addLayouts(std::string_view origin, std::string_view xml) {
    library().add(origin, xml, true);
}

}  // namespace pertasa
