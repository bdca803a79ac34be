#pragma once

#include <concepts>
#include <functional>

#include "engine/scene/node.h"

namespace pertasa {

/// A callback for a window that a factory has made. Write it as a lambda that takes `Window&`.
///
/// It looks the script up where the lambda is written, so a factory needs only the name of the window's class.
template <class Window>
class Opened {
public:
    Opened() = default;
    template <std::invocable<Window&> Callback>
    Opened(Callback callback)
        : call_([callback = std::move(callback)](Node& root) mutable { callback(windowOn(root)); }) {}

    void operator()(Node& root) const {
        if (call_) call_(root);
    }

private:
    static Window& windowOn(Node& root) {
        if constexpr (std::same_as<Window, Node>) {
            return root;
        } else {
            return *root.getInTree<Window>(Search::All);
        }
    }

    std::function<void(Node&)> call_;
};

}  // namespace pertasa
