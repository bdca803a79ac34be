#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace pertasa {

struct LayoutElement;

/// Whether a look-up by type also sees nodes that are not active in the tree.
enum class Search { Active, All };

/// One object of the scene tree: a name, a switch, a pose, ordered children and components.
class Node final : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The names from the top of the tree down, joined by "/".
    std::string path() const;
    /// A free label; contacts report it.
    std::string tag;

    /// The node's own switch.
    bool isActive() const { return active_; }
    bool isActiveInTree() const { return activeInTree_; }
    void setActive(bool on);

    /// Takes effect at the end of the frame, but the parent stops counting and finding the node at once.
    void destroy();
    void destroyChildren();
    /// Whether this node or one above it is about to be destroyed, or has been.
    bool isDoomed() const;

    Ref<Node> parent() const { return parent_; }
    /// Becomes the last child and keeps its local pose.
    void setParent(Node& parent);
    /// Becomes the last child and stays where it is in the world.
    void setParentKeepingPose(Node& parent);
    bool isInside(const Node& ancestor) const;
    Node& addChild(std::string name);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Throws for an index out of range.
    Ref<Node> child(int index) const;
    /// A snapshot, so the loop over it may add, move and destroy children.
    std::vector<Ref<Node>> children() const;
    /// The children themselves, for walks that change nothing.
    const std::vector<std::unique_ptr<Node>>& ownChildren() const { return children_; }
    /// The place among the siblings; later ones are drawn on top. A set index is clamped.
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void moveToFront();
    /// A descendant by names such as "Bags/Bag (0)", active or not; empty if there is none.
    Ref<Node> find(std::string_view path) const;
    /// The same, but the path may start at any depth; the shallowest match wins.
    Ref<Node> findNearest(std::string_view path) const;

    /// A fresh copy under `parent`, built from the same piece of layout, with this node's name, pose and switch.
    /// Fields point into the copy where they pointed into the original. What code has changed since is not copied.
    Ref<Node> copy(Node& parent) const;
    /// The piece of layout that the node was built from, if any.
    const LayoutElement* source() const { return source_; }

    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// This node's first component of type T, which may be an interface; empty if there is none.
    template <class T>
    Ref<T> get() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return {match, *component};
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getAll() const {
        std::vector<Ref<T>> found;
        appendOwn(found);
        return found;
    }
    /// The first T on this node or, depth first, below it.
    template <class T>
    Ref<T> getInTree(Search search = Search::Active) const {
        if (auto own = get<T>()) return own;
        for (const auto& child : children_) {
            if (search == Search::Active && !child->active_) continue;
            if (auto found = child->getInTree<T>(search)) return found;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getAllInTree(Search search = Search::Active) const {
        std::vector<Ref<T>> found;
        appendInTree(found, search);
        return found;
    }
    /// The first T on this node or above it.
    template <class T>
    Ref<T> getAbove() const {
        if (auto own = get<T>()) return own;
        return parent_ ? parent_->getAbove<T>() : Ref<T>();
    }

    /// The pose within the parent. For a widget the position is its offset from `origin`, in canvas pixels.
    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    /// Where screen layout has anchored the node within its parent; zero for everything else.
    Vec3 origin{0};

    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    Vec3 localEulerAngles() const { return toEuler(localRotation); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation = fromEuler(degrees); }
    /// The product of the scales from the top down.
    Vec3 scale() const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void lookAt(Vec3 point) { setRotation(lookRotation(point - position())); }
    /// Turns about the node's own axes.
    void rotate(Vec3 degrees) { localRotation = glm::normalize(localRotation * fromEuler(degrees)); }
    Vec3 toWorld(Vec3 localPoint) const;
    Vec3 toLocal(Vec3 worldPoint) const;
    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;

private:
    friend class World;
    friend class Pin;
    friend class LayoutBuilder;

    template <class T>
    void appendOwn(std::vector<Ref<T>>& found) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.emplace_back(match, *component);
        }
    }
    template <class T>
    void appendInTree(std::vector<Ref<T>>& found, Search search) const {
        appendOwn(found);
        for (const auto& child : children_) {
            if (search == Search::All || child->active_) child->appendInTree(found, search);
        }
    }

    std::unique_ptr<Node> leaveParent();
    void refreshActivity();
    void spreadActivity(std::vector<Component*>& affected);
    void finish();
    void markTreeDestroyed();
    bool isPinned() const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    const LayoutElement* source_ = nullptr;
    int pins_ = 0;
    bool active_ = true;
    bool activeInTree_ = false;
    bool doomed_ = false;
};

/// While a Pin lives, its component stays in memory even if destroyed, with the whole window that died with it.
/// A pending server reply holds one for its owner.
class Pin {
public:
    Pin() = default;
    /// Null pins nothing.
    explicit Pin(const Component* owner);
    Pin(const Pin& other);
    Pin& operator=(Pin other) noexcept;
    ~Pin();

private:
    void count(int change);

    Ref<Node> node_;
};

}  // namespace pertasa
