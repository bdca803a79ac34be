#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/attributes.h"

/// Lets layout files name a component class. Write it once, in the class's .cpp file, inside the namespace.
#define PERTASA_SCRIPT(Class) \
    static const ::pertasa::ScriptClass scriptClass##Class(#Class, &::pertasa::ScriptClass::make<Class>)

namespace pertasa {

/// How a script meets its layout; handed to Component::bind.
///
/// A field is the element whose id is the field's name, unless an attribute of that name gives another id. The search
/// takes the shallowest match below the script's node, then widens to each node above it, within one file.
/// For a component type it takes the element's own component, or else the first one below it.
class Binder {
public:
    using Call = std::function<void(const Json&)>;

    /// Binds fields and values from an element.
    explicit Binder(Attributes& attributes) : attributes_(&attributes) {}
    /// Looks for one action and ignores everything else.
    explicit Binder(std::string_view wantedAction) : wanted_(wantedAction) {}

    template <class T>
    void field(std::string_view name, Ref<T>& target) {
        if (attributes_) target = attributes_->as<T>(*attributes_->resolve(name, true).front(), name);
    }
    /// Stays empty when the layout has no such element.
    template <class T>
    void optionalField(std::string_view name, Ref<T>& target) {
        if (!attributes_) return;
        for (Node* node : attributes_->resolve(name, false)) target = attributes_->as<T>(*node, name);
    }
    /// Every element with the id, in the order of the file. The attribute may give several ids.
    template <class T>
    void field(std::string_view name, std::vector<Ref<T>>& targets) {
        bindList(name, targets, true);
    }
    template <class T>
    void optionalField(std::string_view name, std::vector<Ref<T>>& targets) {
        bindList(name, targets, false);
    }

    /// An optional attribute, of any type that Attributes::read takes, an Action too.
    template <class T>
    void value(std::string_view name, T& target) {
        if (attributes_) attributes_->read(name, target);
    }

    /// Hands over each child element of this tag. Only for a script that is written as a tag of its own.
    void eachChild(std::string_view tag, const std::function<void(Attributes&)>& visit) {
        if (attributes_) attributes_->eachChild(tag, visit);
    }

    /// A method with no parameter, or one: a number, flag, text or enumeration. The argument is the one written in
    /// the layout, or else the widget's value.
    template <class Script, class Result, class... Parameter>
    void action(std::string_view name, Result (Script::*method)(Parameter...)) {
        if (name != wanted_) return;
        found_ = [script = static_cast<Script*>(script_), method]([[maybe_unused]] const Json& argument) {
            (script->*method)(convert<std::remove_cvref_t<Parameter>>(argument)...);
        };
    }
    template <std::invocable Function>
    void action(std::string_view name, Function function) {
        if (name == wanted_) found_ = [function](const Json&) { function(); };
    }

    /// The script's action of this name, or nothing. The call must not outlive the script.
    static Call findAction(Component& script, std::string_view name);

private:
    template <class T>
    void bindList(std::string_view name, std::vector<Ref<T>>& targets, bool required) {
        if (!attributes_) return;
        targets.clear();
        for (Node* node : attributes_->resolve(name, required, true))
            targets.push_back(attributes_->as<T>(*node, name));
    }

    template <class T>
    static T convert(const Json& argument) {
        if constexpr (std::is_same_v<T, bool>) {
            return argument.asBool();
        } else if constexpr (std::is_integral_v<T>) {
            return argument.asInt();
        } else if constexpr (std::is_floating_point_v<T>) {
            return argument.asFloat();
        } else if constexpr (NamedEnum<T>) {
            return argument.asEnum<T>();
        } else {
            return argument.asString();
        }
    }

    Attributes* attributes_ = nullptr;
    std::string_view wanted_;
    Component* script_ = nullptr;
    Call found_;
};

/// The registration that PERTASA_SCRIPT makes.
struct ScriptClass {
    using Make = std::unique_ptr<Component> (*)();

    ScriptClass(std::string_view name, Make make);

    template <class T>
    static std::unique_ptr<Component> make() {
        return std::make_unique<T>();
    }
};

}  // namespace pertasa
