#pragma once

// Uniform draws from a list, which must not be empty.

#include <vector>

#include "engine/scene/world.h"

namespace pertasa {

template <class T>
int drawIndex(const std::vector<T>& list) {
    return rng().range(0, static_cast<int>(list.size()));
}

template <class T>
T drawOne(const std::vector<T>& list) {
    return list.at(drawIndex(list));
}

/// Draws an element and removes it.
template <class T>
T takeOne(std::vector<T>& list) {
    const int index = drawIndex(list);
    T taken = std::move(list.at(index));
    list.erase(list.begin() + index);
    return taken;
}

}  // namespace pertasa
