#pragma once

// Turns a layout into nodes and wires them. For the scene module only.

#include <deque>

#include "engine/scene/binder.h"
#include "engine/scene/layout_element.h"

namespace pertasa {

class LayoutBuilder {
public:
    /// With an `original`, this builds a copy, which also sees the ids and actions around that node.
    explicit LayoutBuilder(const Node* original = nullptr) : original_(original) {}

    Ref<Node> build(const LayoutElement& element, Node& parent);
    /// The element's own node with its scripts and parts, leaving out the child nodes.
    Ref<Node> buildShell(const LayoutElement& element, Node& parent);

    Attributes& attributesFor(const LayoutElement& element, Node& node);
    void later(std::function<void()> call) { later_.push_back(std::move(call)); }
    /// The nearest node with one of the ids, or with `all` every one under the nearest node that has any.
    std::vector<Node*> findIds(Node& from, const std::vector<ScopedName>& ids, bool all) const;
    /// One call of an action attribute, such as "Buy(2)".
    Binder::Call findAction(Node& from, std::string_view written, const LayoutPlace& place) const;

private:
    struct Script {
        Component& component;
        Attributes& attributes;
        int scope;
    };

    void fill(const LayoutElement& element, Node& node);
    void addPart(const LayoutElement& element, Node& node);
    void addScript(const ScopedName& script, Attributes& attributes);
    void wire();
    Node* nextAbove(const Node& node) const;

    const Node* original_;
    Node* root_ = nullptr;
    bool rootActive_ = true;
    bool shell_ = false;
    std::deque<Attributes> attributes_;
    std::vector<Script> scripts_;
    std::deque<std::function<void()>> later_;
};

}  // namespace pertasa
