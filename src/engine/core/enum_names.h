#pragma once

// Enumerations that are stored, sent and configured by name.
//
//     PERTASA_ENUM(CardType, Regular, Professional, SuperStar = 5);
//
// declares `enum class CardType` and lets nameOf, parseEnum and enumValues work on it. Inside a class, write
// PERTASA_NESTED_ENUM. Explicit values must be plain whole numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define PERTASA_ENUM(Name, ...)                                    \
    enum class Name { __VA_ARGS__ };                               \
    [[maybe_unused]] constexpr const char* enumDeclaration(Name) { \
        return #__VA_ARGS__;                                       \
    }                                                              \
    static_assert(true)

#define PERTASA_NESTED_ENUM(Name, ...)                   \
    enum class Name { __VA_ARGS__ };                     \
    friend constexpr const char* enumDeclaration(Name) { \
        return #__VA_ARGS__;                             \
    }                                                    \
    static_assert(true)

namespace pertasa {

template <class E>
concept NamedEnum = requires(E value) {
    enumDeclaration(value);
};

/// The names and values of one enumeration, read from the text of its declaration.
class EnumTable {
public:
    struct Entry {
        std::string name;
        int value;
    };

    explicit EnumTable(std::string_view declaration);

    template <NamedEnum E>
    static const EnumTable& of() {
        static const EnumTable table(enumDeclaration(E{}));
        return table;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    std::string nameOf(int value) const;
    std::optional<int> parse(std::string_view text) const;

private:
    std::vector<Entry> entries_;
};

/// The value's name, or its number when it has none.
template <NamedEnum E>
std::string nameOf(E value) {
    return EnumTable::of<E>().nameOf(static_cast<int>(value));
}

/// Reads a name (case-sensitive) or the number of a declared value.
template <NamedEnum E>
std::optional<E> parseEnum(std::string_view text) {
    const auto value = EnumTable::of<E>().parse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// Every value, in the order of declaration.
template <NamedEnum E>
std::vector<E> enumValues() {
    std::vector<E> values;
    for (const auto& entry : EnumTable::of<E>().entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

}  // namespace pertasa
