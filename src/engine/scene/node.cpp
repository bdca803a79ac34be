/*
 * Keeps the scene tree, in which each parent owns its children through their unique pointers and a
 * child points back with a plain pointer. Structural changes raise the world's tree version and
 * note the node that changed. Whether a node is active in the tree is cached and pushed down when
 * a switch or a parent changes, whereas poses are worked out on demand by walking up the parents.
 * Destroying a node moves its ownership to the world at once; finish and markTreeDestroyed are
 * separate later steps. Pins are counted per node and looked up over a whole subtree.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/world.h"

namespace pertasa {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

// The topmost node is left out unless it is the one asked: with B under A under the top node R, B
// gives "A/B", A gives "A" and R gives "R".
std::string Node::path() const {
    return parent_ && parent_->parent_ ? parent_->path() + "/" + name_ : name_;
}

void Node::setActive(bool on) {
    if (std::exchange(active_, on) == on) return;
    ++world().treeVersion_;
    world().noteChanged(parent_ ? *parent_ : *this);
    refreshActivity();
}

// The whole subtree is switched before any callback runs, so that a callback finds its children active.
void Node::refreshActivity() {
    std::vector<Component*> affected;
    spreadActivity(affected);
    for (Component* component : affected) component->followNode();
}

// Each node reads its parent's cached state, so a parent must be updated before its children. An
// unchanged node ends the walk, since nothing below it can have changed either.
void Node::spreadActivity(std::vector<Component*>& affected) {
    const bool active = active_ && parent_ && parent_->activeInTree_;
    if (std::exchange(activeInTree_, active) == active) return;
    for (const auto& component : components_) affected.push_back(component.get());
    for (const auto& child : children_) child->spreadActivity(affected);
}

void Node::destroy() {
    // A second call does nothing, and a node without a parent cannot be destroyed.
    if (doomed_ || !parent_) return;
    world().doomed_.push_back(leaveParent());
    doomed_ = true;
}

void Node::destroyChildren() {
    // Loops over a snapshot because destroy() erases the child from children_.
    for (const auto& child : children()) child->destroy();
}

bool Node::isDoomed() const {
    return doomed_ || (parent_ && parent_->isDoomed());
}

// Switching off first lets components follow their node before their own finish(). Search::All
// also reaches those under children that are switched off. The list is built before the first
// callback, so a component attached by one is not finished here.
void Node::finish() {
    active_ = false;
    refreshActivity();
    for (const auto& component : getAllInTree<Component>(Search::All)) component->finish();
    // A callback cannot bring the node back.
    active_ = false;
    refreshActivity();
}

void Node::markTreeDestroyed() {
    markDestroyed();
    for (const auto& component : components_) component->markDestroyed();
    for (const auto& child : children_) child->markTreeDestroyed();
}

// One pin anywhere in the subtree holds for all of it.
bool Node::isPinned() const {
    return pins_ > 0 || std::ranges::any_of(children_, [](const auto& child) { return child->isPinned(); });
}

// Needs a parent. The pointer is moved out before the erase, which would otherwise delete this
// node. parent_ and activeInTree_ keep their old values, so the caller has to update them where
// they matter.
std::unique_ptr<Node> Node::leaveParent() {
    const auto place = parent_->children_.begin() + siblingIndex();
    auto self = std::move(*place);
    parent_->children_.erase(place);
    ++world().treeVersion_;
    world().noteChanged(*parent_);
    return self;
}

void Node::setParent(Node& parent) {
    if (doomed_ || isDestroyed()) return;
    // isInside() also counts the node itself. Without this test, a node moved below itself would
    // end up in a ring that owns itself, cut off from the tree.
    if (parent.isInside(*this)) throw std::logic_error(fmt::format("{} cannot move into itself", path()));
    // The node leaves before it is pushed, so naming the present parent again just makes it the
    // last child.
    parent.children_.push_back(leaveParent());
    parent_ = &parent;
    world().noteChanged(parent);
    refreshActivity();
}

// The world pose is read first because it depends on the parent. Scale is not restored: localScale
// stays, so the size in the world may change.
void Node::setParentKeepingPose(Node& parent) {
    const Vec3 oldPosition = position();
    const Quat oldRotation = rotation();
    setParent(parent);
    setPosition(oldPosition);
    setRotation(oldRotation);
}

bool Node::isInside(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isInside(ancestor));
}

Node& Node::addChild(std::string name) {
    Node& child = *children_.emplace_back(std::make_unique<Node>(std::move(name)));
    child.parent_ = this;
    // A new child has no components to tell, so copying the state is enough.
    child.activeInTree_ = activeInTree_;
    ++world().treeVersion_;
    world().noteChanged(*this);
    return child;
}

Ref<Node> Node::child(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range(fmt::format("{} has no child {}", path(), index));
    return *children_[index];
}

std::vector<Ref<Node>> Node::children() const {
    std::vector<Ref<Node>> snapshot;
    snapshot.reserve(children_.size());
    for (const auto& child : children_) snapshot.emplace_back(*child);
    return snapshot;
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

// The index means the final place. It is clamped again after removal, when one sibling fewer is
// counted: in A, B, C, moving A to 9 clamps to 2 both times and gives B, C, A.
void Node::setSiblingIndex(int index) {
    if (doomed_ || !parent_) return;
    // Staying where it is changes nothing, and so leaves the tree as it was.
    if (std::clamp(index, 0, parent_->childCount() - 1) == siblingIndex()) return;
    auto self = leaveParent();
    parent_->children_.insert(parent_->children_.begin() + std::clamp(index, 0, parent_->childCount()),
                              std::move(self));
}

void Node::moveToFront() {
    if (parent_) setSiblingIndex(parent_->childCount());
}

// Siblings may share a name, so a match whose remaining path fails does not end the search: "A/B"
// finds B under the second A if the first has none.
Ref<Node> Node::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (const auto& child : children_) {
        if (child->name_ != path.substr(0, slash)) continue;
        if (auto found = rest.empty() ? Ref<Node>(*child) : child->find(rest)) return found;
    }
    return {};
}

// Searches breadth first, which makes the shallowest match win. The queue grows during the loop,
// hence the index instead of iterators.
Ref<Node> Node::findNearest(std::string_view path) const {
    std::vector<const Node*> queue{this};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (auto found = queue[i]->find(path)) return found;
        for (const auto& child : queue[i]->children_) queue.push_back(child.get());
    }
    return {};
}

Component& Node::attach(std::unique_ptr<Component> component) {
    Component& attached = *components_.emplace_back(std::move(component));
    // Must be set before followNode(), which lets the component catch up with a node that may
    // already be active.
    attached.node_ = this;
    ++world().treeVersion_;
    world().noteChanged(parent_ ? *parent_ : *this);
    attached.followNode();
    return attached;
}

Vec3 Node::position() const {
    return parent_ ? parent_->toWorld(origin + localPosition) : origin + localPosition;
}

void Node::setPosition(Vec3 position) {
    localPosition = (parent_ ? parent_->toLocal(position) : position) - origin;
}

Quat Node::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

// The conjugate undoes a rotation only at unit length, so the parents' rotations must stay
// normalized.
void Node::setRotation(Quat rotation) {
    localRotation = parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation;
}

Vec3 Node::scale() const {
    return parent_ ? parent_->scale() * localScale : localScale;
}

// Scales, then rotates, then shifts: with no rotation, scale 2 and position 5, the local point 3
// lands at 11. toLocal() undoes the steps in reverse order.
Vec3 Node::toWorld(Vec3 localPoint) const {
    const Vec3 inParent = origin + localPosition + localRotation * (localScale * localPoint);
    return parent_ ? parent_->toWorld(inParent) : inParent;
}

Vec3 Node::toLocal(Vec3 worldPoint) const {
    const Vec3 inParent = parent_ ? parent_->toLocal(worldPoint) : worldPoint;
    Vec3 point = glm::conjugate(localRotation) * (inParent - origin - localPosition);
    // An axis scaled to zero has no inverse; it gives 0 instead of a division by zero.
    for (int axis = 0; axis < 3; ++axis) point[axis] = localScale[axis] == 0 ? 0 : point[axis] / localScale[axis];
    return point;
}

Mat4 Node::localMatrix() const {
    Mat4 matrix = glm::mat4_cast(localRotation);
    // Scaling the columns applies the scale before the rotation, in step with toWorld().
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= localScale[axis];
    matrix[3] = Vec4(origin + localPosition, 1);
    return matrix;
}

Mat4 Node::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Pin::Pin(const Component* owner) : node_(owner ? &owner->node() : nullptr) {
    count(1);
}

Pin::Pin(const Pin& other) : node_(other.node_) {
    count(1);
}

// The parameter is a counted copy. After the swap it carries the old node away, and its destructor
// takes that count back.
Pin& Pin::operator=(Pin other) noexcept {
    std::swap(node_, other.node_);
    return *this;
}

Pin::~Pin() {
    count(-1);
}

void Pin::count(int change) {
    // Uses inMemory() because a pinned node must still be counted down after it is destroyed, when
    // get() would give null.
    if (Node* node = node_.inMemory()) node->pins_ += change;
}

}  // namespace pertasa
