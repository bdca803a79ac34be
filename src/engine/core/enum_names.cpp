#include "engine/core/enum_names.h"

#include "engine/core/strings.h"

namespace pertasa {

EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    for (const std::string& entry : split(declaration, ',')) {
        const auto sides = split(entry, '=');
        if (trim(sides.front()).empty()) continue;
        if (sides.size() > 1) next = parseInt(sides[1]).value();
        entries_.push_back({std::string(trim(sides.front())), next++});
    }
}

std::string EnumTable::nameOf(int value) const {
    for (const Entry& entry : entries_) {
        if (entry.value == value) return entry.name;
    }
    return std::to_string(value);
}

std::optional<int> EnumTable::parse(std::string_view text) const {
    const auto number = parseInt(text);
    for (const Entry& entry : entries_) {
        if (number == entry.value || entry.name == trim(text)) return entry.value;
    }
    return std::nullopt;
}

}  // namespace pertasa
