/*
 * Turns the text attributes of a layout element into typed values. The readers fetch their text
 * through take(), which prefers what the element says over a default and marks it as read, so that
 * checkAllRead() can reject what is left. Actions and references need other elements, so their
 * wiring is queued in the LayoutBuilder. Those queued calls hold `this` and the target by
 * reference, so both must live until the queue has run.
 */
#include "engine/scene/attributes.h"

#include <algorithm>

#include <boost/core/demangle.hpp>
#include <fmt/core.h>

#include "engine/core/strings.h"
#include "engine/scene/layout_builder.h"
#include "engine/scene/world.h"

namespace pertasa {

namespace {

// One bad word spoils the whole list. Text without words gives an empty list rather than nullopt,
// so callers that need a certain count check it themselves.
template <class Number>
std::optional<std::vector<Number>> parseNumbers(std::string_view text,
                                                std::optional<Number> (*parse)(std::string_view)) {
    std::vector<Number> numbers;
    for (const std::string& word : splitWords(text)) {
        const auto number = parse(word);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

// Handlers that are added or cleared during a call count from the next call on, and one that
// throws does not hold back the rest.
void Action::operator()(const Json& value) const {
    // A copy, because a handler may rewire the action that called it.
    for (const auto& call : std::vector(calls_)) guarded(nullptr, [&] { call(value); });
}

void Action::add(std::function<void()> call) {
    calls_.emplace_back([call = std::move(call)](const Json&) { call(); });
}

// `read_` has one flag for each written attribute, in the element's order, so an attribute's index
// there is also its index here.
Attributes::Attributes(LayoutBuilder& builder, const LayoutElement& element, Node& node)
    : builder_(builder),
      element_(element),
      node_(node),
      container_(&node),
      scope_(element.scope),
      read_(element.attributes.size()) {}

// Asking does not mark the attribute as read, so checkAllRead() still rejects one that was only
// asked about.
bool Attributes::has(std::string_view name) const {
    return element_.attribute(name) || std::ranges::any_of(defaults_, [&](const auto& d) { return d.first == name; });
}

bool Attributes::isWritten(std::string_view name) const {
    return element_.attribute(name) != nullptr;
}

// The attribute's index is its distance from the start of the element's list. Use or copy the
// result at once: addDefault() may move the strings that a default's pointer leads to.
const std::string* Attributes::take(std::string_view name) {
    if (const LayoutAttribute* attribute = element_.attribute(name)) {
        read_[attribute - element_.attributes.data()] = true;
        return &attribute->value;
    }
    const auto found = std::ranges::find_if(defaults_, [&](const auto& d) { return d.first == name; });
    return found == defaults_.end() ? nullptr : &found->second;
}

bool Attributes::read(std::string_view name, std::string& value) {
    const std::string* text = take(name);
    if (text) value = *text;
    return text != nullptr;
}

bool Attributes::read(std::string_view name, bool& value) {
    const std::string* text = take(name);
    if (!text) return false;
    if (*text != "true" && *text != "false") failValue(name, "true or false");
    value = *text == "true";
    return true;
}

bool Attributes::read(std::string_view name, int& value) {
    std::vector<int> numbers;
    if (!read(name, numbers)) return false;
    if (numbers.size() != 1) failValue(name, "a whole number");
    value = numbers[0];
    return true;
}

bool Attributes::read(std::string_view name, float& value) {
    std::vector<float> numbers;
    if (!read(name, numbers)) return false;
    if (numbers.size() != 1) failValue(name, "a number");
    value = numbers[0];
    return true;
}

// With a single number, front and back are the same one, so "2" gives (2, 2).
bool Attributes::read(std::string_view name, Vec2& value) {
    std::vector<float> numbers;
    if (!read(name, numbers)) return false;
    if (numbers.empty() || numbers.size() > 2) failValue(name, "one or two numbers");
    value = {numbers.front(), numbers.back()};
    return true;
}

// Two numbers leave z as the caller set it: "1 2" read into (0, 0, 5) gives (1, 2, 5).
bool Attributes::read(std::string_view name, Vec3& value) {
    std::vector<float> n;
    if (!read(name, n)) return false;
    if (n.empty() || n.size() > 3) failValue(name, "one to three numbers");
    value = n.size() == 1 ? Vec3(n[0]) : Vec3(n[0], n[1], n.size() == 3 ? n[2] : value.z);
    return true;
}

bool Attributes::read(std::string_view name, Color& value) {
    const std::string* text = take(name);
    if (!text) return false;
    const auto color = Color::parse(*text);
    if (!color) failValue(name, "#rrggbb or #rrggbbaa");
    value = *color;
    return true;
}

bool Attributes::read(std::string_view name, std::vector<std::string>& words) {
    const std::string* text = take(name);
    if (text) words = splitWords(*text);
    return text != nullptr;
}

bool Attributes::read(std::string_view name, std::vector<float>& numbers) {
    const std::string* text = take(name);
    if (!text) return false;
    const auto parsed = parseNumbers(*text, parseFloat);
    if (!parsed) failValue(name, "made of numbers");
    numbers = *parsed;
    return true;
}

bool Attributes::read(std::string_view name, std::vector<int>& numbers) {
    const std::string* text = take(name);
    if (!text) return false;
    const auto parsed = parseNumbers(*text, parseInt);
    if (!parsed) failValue(name, "made of whole numbers");
    numbers = *parsed;
    return true;
}

bool Attributes::readEnum(std::string_view name, const EnumTable& table, int& value) {
    const std::string* text = take(name);
    if (!text) return false;
    const auto parsed = table.parse(*text);
    if (!parsed) {
        std::vector<std::string> names;
        for (const auto& entry : table.entries()) names.push_back(entry.name);
        failValue(name, "one of " + join(names, ", "));
    }
    value = *parsed;
    return true;
}

// The text is split now and each name looked up later, with the place kept for errors; a default
// has no place of its own and uses the element's. Blank parts are skipped, so "Check;" adds one
// call.
bool Attributes::read(std::string_view name, Action& action) {
    const std::string* text = take(name);
    if (!text) return false;
    const LayoutAttribute* attribute = element_.attribute(name);
    later([this, &action, calls = split(*text, ';'), place = attribute ? attribute->place : element_.place] {
        for (const std::string& call : calls) {
            if (!trim(call).empty()) action.addWithValue(builder_.findAction(node_, trim(call), place));
        }
    });
    return true;
}

// The first value given for a name stays, and a written attribute beats them all, so add the
// stronger defaults first.
void Attributes::addDefault(std::string name, std::string value) {
    if (!has(name)) defaults_.emplace_back(std::move(name), std::move(value));
}

void Attributes::eachChild(std::string_view tag, const std::function<void(Attributes&)>& visit) {
    takenTags_.emplace_back(tag);
    for (const LayoutElement& child : element_.children) {
        if (child.tag == tag) visit(builder_.attributesFor(child, node_));
    }
}

void Attributes::later(std::function<void()> call) {
    builder_.later(std::move(call));
}

// A written, still unread attribute gives the ids, in its own scope; otherwise `name` itself is
// the id, in the element's scope. For the name "door", door="gate exit" looks for "gate" and
// "exit", and without the attribute for "door".
std::vector<Node*> Attributes::resolve(std::string_view name, bool required, bool all) {
    // An attribute that the widget has already read, such as "name" or "text", only happens to be called the same.
    const LayoutAttribute* attribute = element_.attribute(name);
    if (attribute && read_[attribute - element_.attributes.data()]) attribute = nullptr;
    const std::string written = attribute ? *take(name) : std::string(name);

    std::vector<ScopedName> ids;
    for (const std::string& id : splitWords(written)) ids.push_back({id, attribute ? attribute->scope : scope_});
    auto found = builder_.findIds(node_, ids, all);
    // An id that was written must exist even for an optional field. When `required` is set the
    // result is never empty, which callers rely on when they take front().
    if (found.empty() && (required || attribute)) fail(fmt::format("no element has the id \"{}\"", written));
    return found;
}

// An attribute read into a Ref is marked only when its queued call resolves it, so this has to run
// after the queue. Defaults have no flags and may go unread.
void Attributes::checkAllRead() const {
    for (std::size_t i = 0; i < read_.size(); ++i) {
        const LayoutAttribute& attribute = element_.attributes[i];
        if (!read_[i]) attribute.place.fail(fmt::format("<{}> has no attribute \"{}\"", element_.tag, attribute.name));
    }
}

void Attributes::fail(std::string_view problem) const {
    element_.place.fail(problem);
}

void Attributes::failMissing(std::string_view name) const {
    fail(fmt::format("<{}> needs the attribute \"{}\"", element_.tag, name));
}

// A bad value that came from a default is reported at the element, as there is no written
// attribute to point to.
void Attributes::failValue(std::string_view name, std::string_view expected) const {
    const LayoutAttribute* attribute = element_.attribute(name);
    (attribute ? attribute->place : element_.place).fail(fmt::format("\"{}\" must be {}", name, expected));
}

void Attributes::failWrongType(std::string_view name, const std::type_info& type) const {
    fail(fmt::format("the element for \"{}\" holds no {}", name, boost::core::demangle(type.name())));
}

}  // namespace pertasa
