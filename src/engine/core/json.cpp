#include "engine/core/json.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/core.h>

#include "engine/core/strings.h"

namespace pertasa {

namespace {

const Json& absent() {
    static const Json null;
    return null;
}

std::int64_t saturate(double value) {
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return INT64_MAX;
    return value <= -kLimit ? INT64_MIN : static_cast<std::int64_t>(value);
}

}  // namespace

Json::Json() = default;
Json::Json(bool value) : Json(Kind::Bool, value) {}
// By way of its shortest text, so that 0.1f is written as 0.1.
Json::Json(float value) : Json(parseDouble(fmt::format("{}", value)).value_or(value)) {}
Json::Json(double value) : kind_(std::isfinite(value) ? Kind::Decimal : Kind::Null), decimal_(exists() ? value : 0) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(std::string value) : kind_(Kind::String), text_(std::move(value)) {}
Json::Json(Kind kind, std::int64_t integer) : kind_(kind), integer_(integer) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

Json& Json::operator=(Json other) noexcept {
    kind_ = other.kind_;
    integer_ = other.integer_;
    decimal_ = other.decimal_;
    text_.swap(other.text_);
    elements_.swap(other.elements_);
    members_.swap(other.members_);
    return *this;
}

Json Json::object() {
    return {Kind::Object, 0};
}

Json Json::object(std::initializer_list<Member> members) {
    Json result = object();
    for (const Member& member : members) result.set(member.key, member.value);
    return result;
}

Json Json::array(std::initializer_list<Json> elements) {
    Json result(Kind::Array, 0);
    result.elements_ = elements;
    return result;
}

const Json& Json::operator[](std::string_view key) const {
    const auto found = std::ranges::find(members_, key, &Member::key);
    return found == members_.end() ? absent() : found->value;
}

const Json& Json::operator[](std::size_t index) const {
    return index < elements_.size() ? elements_[index] : absent();
}

int Json::asInt(int fallback) const {
    return static_cast<int>(std::clamp<std::int64_t>(asLong(fallback), INT_MIN, INT_MAX));
}

std::int64_t Json::asLong(std::int64_t fallback) const {
    if (kind_ == Kind::Integer || isBool()) return integer_;
    if (const auto whole = parseLong(text_)) return *whole;
    const double decimal = asDouble(NAN);
    return std::isnan(decimal) ? fallback : saturate(decimal);
}

float Json::asFloat(float fallback) const {
    return static_cast<float>(asDouble(fallback));
}

double Json::asDouble(double fallback) const {
    if (kind_ == Kind::Decimal) return decimal_;
    if (kind_ == Kind::Integer || isBool()) return static_cast<double>(integer_);
    const auto number = parseDouble(text_);
    return number && std::isfinite(*number) ? *number : fallback;
}

bool Json::asBool(bool fallback) const {
    const std::string word = toLower(trim(text_));
    if (word == "true" || word == "false") return word == "true";
    return asDouble(fallback) != 0;
}

std::string Json::asString(std::string_view fallback) const {
    if (isString()) return text_;
    return isNumber() || isBool() ? dump() : std::string(fallback);
}

std::size_t Json::size() const {
    return elements_.size() + members_.size();
}

Json& Json::set(std::string_view key, Json value) {
    edit(key) = std::move(value);
    return *this;
}

Json& Json::edit(std::string_view key) {
    become(Kind::Object);
    const auto found = std::ranges::find(members_, key, &Member::key);
    return found != members_.end() ? found->value : members_.emplace_back(Member{std::string(key), {}}).value;
}

void Json::erase(std::string_view key) {
    const auto found = std::ranges::find(members_, key, &Member::key);
    if (found != members_.end()) members_.erase(found);
}

Json& Json::push(Json value) {
    editElements().push_back(std::move(value));
    return *this;
}

std::vector<Json>& Json::editElements() {
    become(Kind::Array);
    return elements_;
}

void Json::become(Kind kind) {
    if (kind_ != kind) *this = Json(kind, 0);
}

bool Json::operator==(const Json& other) const {
    if (kind_ != other.kind_) return isNumber() && other.isNumber() && asDouble() == other.asDouble();
    return integer_ == other.integer_ && decimal_ == other.decimal_ && text_ == other.text_ &&
           elements_ == other.elements_ && members_ == other.members_;
}

}  // namespace pertasa
