#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

namespace pertasa {

/// A JSON value that never throws.
///
/// Indexing chains, and what is absent reads as 0, "", false or no elements. Null counts as absent. Kinds mix:
/// "5" reads as 5, 5 as "5", true as 1. Objects keep the order of their keys.
class Json {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Decimal, String, Array, Object };
    struct Member;

    Json();
    Json(bool value);
    Json(float value);
    Json(double value);
    Json(const char* value);
    Json(std::string_view value);
    Json(std::string value);
    template <std::integral T>
    Json(T value) : Json(Kind::Integer, static_cast<std::int64_t>(value)) {}
    /// An enumeration is written by name.
    template <NamedEnum E>
    Json(E value) : Json(nameOf(value)) {}
    /// Keeps a stray pointer from turning into a flag.
    Json(const void*) = delete;

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    /// `Json::object({{"id", id}, {"count", 3}})`
    static Json object(std::initializer_list<Member> members);
    static Json object();
    static Json array(std::initializer_list<Json> elements = {});
    /// An array of the range's elements, each passed through `convert` (which may be a member pointer).
    template <class Range, class Convert = std::identity>
    static Json arrayOf(const Range& range, Convert convert = {}) {
        Json result = array();
        for (const auto& element : range) result.push(std::invoke(convert, element));
        return result;
    }

    /// Null when the text is not JSON.
    static Json parse(std::string_view text);
    /// Nothing when the text is not JSON, is not UTF-8 or nests deeper than 64; `problem` then says where and why.
    static std::optional<Json> tryParse(std::string_view text, std::string* problem = nullptr);
    /// Compact text; whole numbers are exact, decimals are in their shortest form and not-a-number is null.
    std::string dump() const;

    Kind kind() const { return kind_; }
    bool exists() const { return kind_ != Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Decimal; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool has(std::string_view key) const { return (*this)[key].exists(); }

    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;

    /// Each reader gives `fallback` for what is absent or cannot be read. Numbers cut toward zero and saturate.
    int asInt(int fallback = 0) const;
    std::int64_t asLong(std::int64_t fallback = 0) const;
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    std::string asString(std::string_view fallback = {}) const;
    /// By name or by number.
    template <NamedEnum E>
    std::optional<E> tryEnum() const {
        return parseEnum<E>(asString());
    }
    template <NamedEnum E>
    E asEnum(E fallback = {}) const {
        return tryEnum<E>().value_or(fallback);
    }

    /// The number of elements or members.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    /// Iteration goes over an array's elements; anything else has none.
    const Json* begin() const { return elements_.data(); }
    const Json* end() const { return elements_.data() + elements_.size(); }
    const std::vector<Member>& members() const { return members_; }

    /// Adds or replaces a member, first turning a value of another kind into an empty object.
    Json& set(std::string_view key, Json value);
    /// The member to change in place, made null if it is missing. Valid until this object gains or loses a member.
    Json& edit(std::string_view key);
    void erase(std::string_view key);
    /// Appends, first turning a value of another kind into an empty array.
    Json& push(Json value);
    /// The elements to change in place, with the same turning.
    std::vector<Json>& editElements();

    bool operator==(const Json& other) const;

private:
    Json(Kind kind, std::int64_t integer);
    void become(Kind kind);

    Kind kind_ = Kind::Null;
    std::int64_t integer_ = 0;
    double decimal_ = 0;
    std::string text_;
    std::vector<Json> elements_;
    std::vector<Member> members_;
};

struct Json::Member {
    std::string key;
    Json value;

    bool operator==(const Member&) const = default;
};

}  // namespace pertasa
