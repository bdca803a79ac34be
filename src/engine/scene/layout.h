#pragma once

// Layout files (assets/layouts/**/*.xml) describe trees of nodes. A file holds one element with a `key`, or
// <layouts> around several of those and <template>s.
//
//   Any element     name, id (one or more words), active, tag, pos, rot, scale, script (one or more class names),
//                   repeat="N" (with {i} counting from 0 and {n} from 1), if, unless.
//   <node>          a bare node. Other tags are registered by the engine's modules with LayoutTag.
//   <Destroying/>   a script's name as a tag puts it on the parent, with the attributes as its values.
//   <use key="K"/>  another layout. Its ids stay private; attributes and children are added to its root.
//   <template name="dialog" title="">one element</template>
//                   a new tag. Its attributes are parameters with defaults, written {title}; an attribute that is
//                   only an empty parameter is dropped. Other attributes and scripts go to its root. Children go to
//                   <slot/>, or with slot="footer" to <slot name="footer"/>, or else to the end of the root.
//
// Anything unknown throws ContentError with file and line. binder.h says how ids and actions meet a script.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

/// Builds the layout as the last child of `parent`. Its components are created inside this call if it is active.
Ref<Node> instantiate(std::string_view key, Node& parent);

/// The same, giving the root's component of type T.
template <class T>
Ref<T> instantiate(std::string_view key, Node& parent) {
    return instantiate(key, parent)->get<T>();
}

/// Builds the layout in the next frame and hands it over; nothing happens if `parent` is gone by then.
void instantiateLater(std::string key, Node& parent, std::function<void(Node&)> onArrived = {});

/// The same, a piece a frame, telling after each piece how much is built (0 to 1). A piece is a subtree with its
/// scripts and ids; the bare nodes that hold pieces are pieces of their own. The tree is switched on when it is whole.
void instantiateInPieces(std::string key, Node& parent, std::function<void(float)> onProgress,
                         std::function<void(Node&)> onArrived);

bool hasLayout(std::string_view key);
std::vector<std::string> layoutKeys();
/// Adds the layouts and templates of a text, replacing those of the same name. `origin` stands for its file.
void addLayouts(std::string_view origin, std::string_view xml);

}  // namespace pertasa
