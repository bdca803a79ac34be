#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "engine/scene/node.h"

namespace pertasa {

class LayoutBuilder;

/// What a widget calls when something happens; the value is what it has to tell, such as a slider's position.
/// A layout writes on-tap="Check" or "Buy(2)" for the nearest enclosing script with that action,
/// "Class.Action" for a script of that class anywhere in the scene, and ";" between several.
class Action {
public:
    /// Calls everything that was added, in order, each guarded against exceptions.
    void operator()(const Json& value = {}) const;
    explicit operator bool() const { return !calls_.empty(); }

    void add(std::function<void()> call);
    void addWithValue(std::function<void(const Json&)> call) { calls_.push_back(std::move(call)); }
    void clear() { calls_.clear(); }

private:
    std::vector<std::function<void(const Json&)>> calls_;
};

/// The attributes of one layout element while it is being built. One that nobody reads is an error.
class Attributes {
public:
    Attributes(LayoutBuilder& builder, const LayoutElement& element, Node& node);

    bool has(std::string_view name) const;
    /// On the element itself, not as a default.
    bool isWritten(std::string_view name) const;
    /// Each reader leaves `value` alone and returns false when the attribute is absent.
    bool read(std::string_view name, std::string& value);
    bool read(std::string_view name, bool& value);
    bool read(std::string_view name, int& value);
    bool read(std::string_view name, float& value);
    /// Numbers are separated by blanks; a single number stands for all of a vector's.
    bool read(std::string_view name, Vec2& value);
    bool read(std::string_view name, Vec3& value);
    bool read(std::string_view name, Color& value);
    bool read(std::string_view name, std::vector<std::string>& words);
    bool read(std::string_view name, std::vector<float>& numbers);
    bool read(std::string_view name, std::vector<int>& numbers);
    template <NamedEnum E>
    bool read(std::string_view name, E& value) {
        int number = 0;
        if (!readEnum(name, EnumTable::of<E>(), number)) return false;
        value = static_cast<E>(number);
        return true;
    }
    /// Wired once the whole tree stands, so `action` must be a field of a component.
    bool read(std::string_view name, Action& action);
    /// The attribute names an id. Wired once the whole tree stands, like an action.
    template <class T>
    bool read(std::string_view name, Ref<T>& target) {
        if (!has(name)) return false;
        later([this, &target, key = std::string(name)] { target = as<T>(*resolve(key, true).front(), key); });
        return true;
    }

    template <class T>
    T get(std::string_view name, T fallback = {}) {
        read(name, fallback);
        return fallback;
    }
    template <class T>
    T require(std::string_view name) {
        T value{};
        if (!read(name, value)) failMissing(name);
        return value;
    }

    /// Supplies a value for an attribute that the element lacks, as a style does. It need not be read.
    void addDefault(std::string name, std::string value);
    /// Hands each child element of this tag to `visit` instead of making it a node.
    void eachChild(std::string_view tag, const std::function<void(Attributes&)>& visit);
    /// The element's children are built under this node instead of its own.
    void childrenInto(Node& container) { container_ = &container; }
    /// Calls once the whole tree stands, before any of it is activated.
    void later(std::function<void()> call);
    /// Throws ContentError with the element's file and line.
    [[noreturn]] void fail(std::string_view problem) const;

private:
    friend class Binder;
    friend class LayoutBuilder;

    template <class T>
    Ref<T> as(Node& node, std::string_view name) const {
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            auto component = node.getInTree<T>(Search::All);
            if (!component) failWrongType(name, typeid(T));
            return component;
        }
    }
    const std::string* take(std::string_view name);
    bool readEnum(std::string_view name, const EnumTable& table, int& value);
    /// The nodes with the id that the attribute `name` gives, or else with the id `name`.
    std::vector<Node*> resolve(std::string_view name, bool required, bool all = false);
    void checkAllRead() const;
    [[noreturn]] void failMissing(std::string_view name) const;
    [[noreturn]] void failValue(std::string_view name, std::string_view expected) const;
    [[noreturn]] void failWrongType(std::string_view name, const std::type_info& type) const;

    LayoutBuilder& builder_;
    const LayoutElement& element_;
    Node& node_;
    Node* container_;
    int scope_;
    std::vector<bool> read_;
    std::vector<std::pair<std::string, std::string>> defaults_;
    std::vector<std::string> takenTags_;
};

/// Registers a layout tag. Define one at namespace scope in the .cpp file of what it builds:
///
///     const LayoutTag imageTag("image", [](Node& node, Attributes& a) { ... node.add<Image>() ... });
struct LayoutTag {
    using Build = void (*)(Node&, Attributes&);
    enum class Makes { NewNode, PartOfParent };

    LayoutTag(std::string_view name, Build build, Makes makes = Makes::NewNode);
};

}  // namespace pertasa
