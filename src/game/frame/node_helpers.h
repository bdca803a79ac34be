#pragma once

// For windows and screens that may not exist: each of these takes a Ref to a node or a component, and does nothing
// with an empty one.

#include "engine/scene/node.h"

namespace pertasa {

template <class T>
Node* nodeOf(const Ref<T>& target) {
    if constexpr (std::is_same_v<T, Node>) {
        return target.get();
    } else {
        return target ? &target->node() : nullptr;
    }
}

template <class T>
void show(const Ref<T>& target, bool on = true) {
    if (Node* node = nodeOf(target)) node->setActive(on);
}

template <class T>
void hide(const Ref<T>& target) {
    show(target, false);
}

template <class T>
void destroy(const Ref<T>& target) {
    if (Node* node = nodeOf(target)) node->destroy();
}

/// Whether it exists and is active in the tree.
template <class T>
bool isShown(const Ref<T>& target) {
    const Node* node = nodeOf(target);
    return node && node->isActiveInTree();
}

}  // namespace pertasa
