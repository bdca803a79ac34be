// Json to and from text.

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/strings.h"

namespace pertasa {

namespace {

constexpr std::size_t kDeepestNesting = 64;

/// Builds a Json from the parser's events. The method names are the parser's.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;
    std::string problem;

    bool null() override { return put({}); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return value > INT64_MAX ? put(static_cast<double>(value)) : put(value);
    }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override { return put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // Without the library's error number before it, and the quoted input after it, which may be a secret.
        const std::string_view what = error.what();
        const auto start = what.find("] ") + 2;
        problem = what.substr(start, what.find("; last read") - start);
        return false;
    }

private:
    Json& nextPlace() {
        if (open_.empty()) return root;
        Json& parent = *open_.back();
        return parent.isArray() ? parent.editElements().emplace_back() : parent.edit(key_);
    }
    bool put(Json value) {
        nextPlace() = std::move(value);
        return true;
    }
    bool open(Json container) {
        open_.push_back(&(nextPlace() = std::move(container)));
        if (open_.size() > kDeepestNesting) problem = "nested too deeply";
        return problem.empty();
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<Json*> open_;
    std::string key_;
};

void writeString(std::string_view text, std::string& out) {
    if (!isValidUtf8(text)) return writeString(encodeUtf8(decodeUtf8(text)), out);
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.append({'\\', c});
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
            out += c;
        }
    }
    out += '"';
}

void write(const Json& value, std::string& out) {
    const char* separator = "";
    switch (value.kind()) {
        case Json::Kind::Null: out += "null"; break;
        case Json::Kind::Bool: out += value.asBool() ? "true" : "false"; break;
        case Json::Kind::Integer: out += std::to_string(value.asLong()); break;
        case Json::Kind::Decimal: out += fmt::format("{}", value.asDouble()); break;
        case Json::Kind::String: writeString(value.asString(), out); break;
        case Json::Kind::Array:
            out += '[';
            for (const Json& element : value) write(element, out += std::exchange(separator, ","));
            out += ']';
            break;
        case Json::Kind::Object:
            out += '{';
            for (const auto& member : value.members()) {
                writeString(member.key, out += std::exchange(separator, ","));
                write(member.value, out += ':');
            }
            out += '}';
            break;
    }
}

}  // namespace

Json Json::parse(std::string_view text) {
    return tryParse(text).value_or(Json());
}

std::optional<Json> Json::tryParse(std::string_view text, std::string* problem) {
    TreeBuilder builder;
    if (nlohmann::json::sax_parse(text, &builder)) return std::move(builder.root);
    if (problem) *problem = builder.problem;
    return std::nullopt;
}

std::string Json::dump() const {
    std::string text;
    write(*this, text);
    return text;
}

}  // namespace pertasa
