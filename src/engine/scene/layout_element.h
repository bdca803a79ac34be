#pragma once

// Layout files as read, with templates, uses and repeats worked out. For the engine only.

#include <string>
#include <string_view>
#include <vector>

namespace pertasa {

struct LayoutPlace {
    /// Lives as long as the program.
    std::string_view file;
    int line = 0;

    [[noreturn]] void fail(std::string_view problem) const;
};

/// An id or a script's name. Each <use> opens a scope, and a script sees only the ids of its own.
struct ScopedName {
    std::string name;
    int scope = 0;

    bool operator==(const ScopedName&) const = default;
};

struct LayoutAttribute {
    std::string name;
    std::string value;
    LayoutPlace place;
    int scope = 0;
};

struct LayoutElement {
    std::string tag;
    LayoutPlace place;
    int scope = 0;
    std::vector<LayoutAttribute> attributes;
    std::vector<ScopedName> ids;
    std::vector<ScopedName> scripts;
    std::vector<LayoutElement> children;

    const LayoutAttribute* attribute(std::string_view name) const;
};

/// The elements of an XML text, as written. `file` must live as long as they do.
LayoutElement parseLayoutText(std::string_view file, std::string_view xml);
/// The layout of this key, which lives as long as the program. Throws ContentError when there is none.
const LayoutElement& layoutFor(std::string_view key);
/// Whether an element of this tag adds to its parent's node instead of making one.
bool isPartOfParent(std::string_view tag);

}  // namespace pertasa
