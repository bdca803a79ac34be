/*
 * Answers the game's HTTP requests from a table of functions that register themselves by path.
 * `prepare` finds the function, parses the body and keeps only the fields that the function
 * declares, if it declares any; it needs nothing but the request. `serve` then authorises the
 * caller, runs the function and saves a changed account, all in one database transaction. Refusals
 * and faults travel as exceptions, which `serve` turns into responses.
 */
#include "backend/road.h"

#include <algorithm>
#include <climits>
#include <map>

#include <fmt/core.h>

#include "engine/core/log.h"

namespace pertasa::backend {

namespace {

constexpr std::string_view kGamePath = "/kzl19/v1/";
constexpr std::size_t kLargestBody = 256 << 10;
/// Finding a key is a walk over its object, so a body of nothing but keys could hold up every other player.
constexpr std::ptrdiff_t kMostKeys = 4096;
/// Likewise, each element of a list may cost a walk over the squad.
constexpr std::size_t kLongestList = 1024;

struct Entry {
    Function::Run run;
    Access access;
    // Empty when the function declares nothing; its handler then gets the whole body as it came
    // and has to check it itself.
    std::optional<Fields> reads;
};

std::map<std::string, Entry, std::less<>>& functions() {
    static std::map<std::string, Entry, std::less<>> byPath;
    return byPath;
}

// Open skips the token and yields an empty account. Any other access needs a valid token, and
// Player also turns away a banned account.
Account authorise(Core& core, const Json& body, Access access) {
    if (access == Access::Open) return {};
    auto account = core.accounts.byToken(body["api_token"].asString());
    if (!account) throw Refusal::status(401, "invalid token");
    if (access == Access::Player && account->profile["isban"].asBool()) throw Refusal::status(403, "banned");
    return std::move(*account);
}

/// The token is read beside the declared fields, as every function needs it.
constexpr std::string_view kToken = "api_token";

Json declaredOf(const Entry& function, Json body) {
    if (!function.reads) return body;
    Json declared = declaredBody(*function.reads, body);
    if (body.has(kToken)) declared.set(kToken, body[kToken]);
    return declared;
}

Response travel(Core& core, Request& request) {
    std::string_view path = request.path;
    // The result of find is used unchecked: `serve` gets here only after `prepare` has found the
    // same path. The query is cut off, so "/a?b=1" looks up "/a".
    const Entry& function = functions().find(path.substr(0, path.find('?')))->second;
    const Json& body = *request.declared;
    Call call{core, body, request.passwords, authorise(core, body, function.access), request.address};
    // Functions just change call.account; comparing it with this copy decides whether it is saved.
    // The save shares the transaction, so a function that throws changes neither.
    const Account before = call.account;
    const Json reply = function.run(call);
    if (call.account != before) core.accounts.save(call.account);
    return {200, reply.exists() ? reply.dump() : "{}"};
}

void logRefusal(const Request& request, const Response& response) {
    // Counted by those who watch the log: a game that plays as it should meets only the refusals that it asks for.
    if (response.status >= 400) logInfo("refused {} {}: {}", response.status, request.path, response.body);
}

// Each shape's check, and the copy of what of it may be read.

Json number(const Field& field, const Json& value) {
    // LLONG_MIN stands for a value that cannot be read as a number. Below `least` or beyond an int
    // is a bad request, while a number above `most` gets 409: with bounds 0 and 50, -1 is bad and
    // 60 is a conflict.
    const std::int64_t number = value.asLong(LLONG_MIN);
    if (number == LLONG_MIN || value.isArray() || value.isObject())
        throw Refusal::badRequest(fmt::format("bad {}", field.name));
    if (number < field.least || number > INT_MAX) throw Refusal::badRequest(fmt::format("bad {}", field.name));
    if (number > field.most) throw Refusal::status(409, fmt::format("more {} than the game sends", field.name));
    return value;
}

Json text(const Field& field, const Json& value) {
    const std::string text = textOf(value);
    // An empty list of words allows any text that textOf accepts.
    if (!field.words.empty() && std::ranges::count(field.words, text) == 0)
        throw Refusal::badRequest(fmt::format("no such {}", field.name));
    return value;
}

/// The members of each element of a list that are read, each a text or a whole number.
Json rows(const Json& list, std::initializer_list<std::string_view> texts,
          std::initializer_list<std::string_view> amounts) {
    Json copy = Json::array();
    for (const Json& row : listOf(list)) {
        if (!row.isObject()) throw Refusal::badRequest("bad list");
        Json kept = Json::object();
        for (const std::string_view name : texts) {
            // A member that is absent stays absent in the copy, so the reader can tell it from a
            // zero or an empty text. Members not named here are dropped.
            if (row.has(name)) kept.set(name, textOf(row[name]));
        }
        for (const std::string_view name : amounts) {
            if (row.has(name)) kept.set(name, amountOf(row[name]));
        }
        copy.push(std::move(kept));
    }
    return copy;
}

Json cardOf(const Json& card) {
    if (!card.isObject()) throw Refusal::badRequest("bad card");
    // Wrapped as a list of one, so that a single card goes through the same checks as a row.
    return rows(Json::array({card}), {"id"}, {"level"})[std::size_t{0}];
}

Json played(const Json& list) {
    Json copy = Json::array();
    for (const Json& card : listOf(list)) {
        if (!card.isObject()) throw Refusal::badRequest("bad list");
        // Unlike in `rows`, "id" and "MySkill" are set even when the card lacks them.
        copy.push(Json::object({{"id", textOf(card["id"])}, {"MySkill", rows(card["MySkill"], {"Type"}, {"Count"})}}));
    }
    return copy;
}

Json recordOf(const Field& field, const Json& value) {
    if (!value.isObject()) throw Refusal::badRequest(fmt::format("bad {}", field.name));
    Json copy = Json::object();
    // For a record, `words` holds the names of the members to keep, not allowed values. Each is
    // copied in the type it was sent in, but must not be a list or an object.
    for (const std::string_view name : field.words) {
        const Json& member = value[name];
        if (!member.exists()) continue;
        if (member.isArray() || member.isObject()) throw Refusal::badRequest(fmt::format("bad {}", field.name));
        copy.set(name, member);
    }
    return copy;
}

Json checked(const Field& field, const Json& value) {
    switch (field.shape) {
        case Field::Shape::Number: return number(field, value);
        case Field::Shape::Text: return text(field, value);
        case Field::Shape::Flag:
            if (value.isArray() || value.isObject()) throw Refusal::badRequest(fmt::format("bad {}", field.name));
            return value;
        case Field::Shape::Duplicates: return rows(value, {"id"}, {"count"});
        case Field::Shape::Uses: return rows(value, {"id", "type"}, {"count"});
        case Field::Shape::Items: return rows(value, {"sku", "id"}, {});
        case Field::Shape::Card: return cardOf(value);
        case Field::Shape::Cards: {
            Json copy = Json::array();
            for (const Json& card : listOf(value)) copy.push(cardOf(card));
            return copy;
        }
        case Field::Shape::Played: return played(value);
        case Field::Shape::Sets: return rows(value, {}, {"setNUM", "homeScore", "awayScore"});
        case Field::Shape::Record: return recordOf(field, value);
    }
    // A new shape needs its own case above, or its field would arrive here and read as empty.
    return {};
}

}  // namespace

int amountOf(const Json& value) {
    // Absent counts as 0, but a value that cannot be read becomes -1 and is refused like any
    // negative one. The upper check keeps the cast from overflowing: 2147483648 is refused.
    const std::int64_t amount = value.exists() ? value.asLong(-1) : 0;
    if (amount < 0 || amount > INT_MAX) throw Refusal::badRequest("bad amount");
    return static_cast<int>(amount);
}

std::string textOf(const Json& value, std::size_t longest) {
    std::string text = value.asString();
    if (value.isArray() || value.isObject() || text.size() > longest) throw Refusal::badRequest("bad text");
    return text;
}

const Json& listOf(const Json& value) {
    // An absent list passes; a present one must be an array of at most 1024 elements.
    if (value.exists() && (!value.isArray() || value.size() > kLongestList)) throw Refusal::badRequest("bad list");
    return value;
}

Json declaredBody(const Fields& fields, const Json& body) {
    Json declared = Json::object();
    for (const Field& field : fields) {
        // An absent field is left out and not refused, so the function must cope without it.
        // Undeclared fields vanish silently.
        if (body[field.name].exists()) declared.set(field.name, checked(field, body[field.name]));
    }
    return declared;
}

namespace field {

Field amount(std::string_view name, int most) {
    return {name, Field::Shape::Number, 0, most};
}
Field number(std::string_view name, int least, int most) {
    return {name, Field::Shape::Number, least, most};
}
Field word(std::string_view name, std::vector<std::string_view> words) {
    // The zeros are bounds that only the Number shape reads.
    return {name, Field::Shape::Text, 0, 0, std::move(words)};
}
Field record(std::string_view name, std::vector<std::string_view> members) {
    return {name, Field::Shape::Record, 0, 0, std::move(members)};
}

}  // namespace field

namespace {

void enter(std::string_view name, Entry entry) {
    // A plain name goes under the game's path, so "X" becomes "/kzl19/v1/X"; one with a leading
    // slash is already a whole path.
    const std::string path = std::string(name.starts_with('/') ? "" : kGamePath).append(name);
    if (!functions().emplace(path, std::move(entry)).second) throw std::logic_error(path + " is registered twice");
}

}  // namespace

Function::Function(std::string_view name, Run run, Access access) {
    enter(name, {run, access, std::nullopt});
}

Function::Function(std::string_view name, Run run, Fields reads, Access access) {
    enter(name, {run, access, std::move(reads)});
}

const Fields* Function::declaration(std::string_view path) {
    // Expects the whole path without a query. An unknown path and a function without a declaration
    // both give null.
    const auto function = functions().find(path);
    return function == functions().end() || !function->second.reads ? nullptr : &*function->second.reads;
}

std::vector<std::pair<std::string, Access>> Function::all() {
    std::vector<std::pair<std::string, Access>> list;
    for (const auto& [path, entry] : functions()) list.emplace_back(path, entry.access);
    return list;
}

std::optional<Json> parseUntrusted(std::string_view text) {
    // Both limits apply before parsing. Every key needs a colon, so counting colons never misses a
    // key, but colons inside texts count too.
    if (text.size() > kLargestBody || std::ranges::count(text, ':') > kMostKeys) return std::nullopt;
    return Json::tryParse(text);
}

Response storageFailure() {
    return Refusal::status(503, "storage").response;
}

void prepare(Request& request) {
    // Makes a second call do nothing, so a request can be prepared ahead of `serve`, which calls
    // this again. A refusal is kept in the request until then.
    if (request.declared || request.refused) return;
    try {
        std::string_view path = request.path;
        const auto function = functions().find(path.substr(0, path.find('?')));
        if (function == functions().end()) throw Refusal::status(404, "unknown function");
        auto body = parseUntrusted(request.body);
        if (!body || !body->isObject()) throw Refusal::badRequest("the body must be a small JSON object");
        request.declared = declaredOf(function->second, std::move(*body));
    } catch (const Refusal& refusal) {
        logRefusal(request, refusal.response);
        request.refused = refusal.response;
    }
}

std::optional<Response> serve(Core& core, Request& request) {
    prepare(request);
    try {
        // Runs before the refusal is returned and outside the function's transaction, so a refused
        // request closes ended periods too.
        core.boards.closeEndedPeriods();
        if (request.refused) return request.refused;
        Response response;
        core.database.transaction([&] { response = travel(core, request); });
        return response;
    } catch (const Refusal& refusal) {
        logRefusal(request, refusal.response);
        return refusal.response;
    } catch (const Passwords::Pending&) {
        // No response yet. The request keeps its declared body, so serving it again skips the
        // parsing and runs the function from the start.
        return std::nullopt;
    } catch (const StorageError& error) {
        logWarning("{}", error.what());
        return storageFailure();
    } catch (const std::exception& error) {
        // The details go to the log; the caller learns only "fault".
        logError("{}: {}", request.path, error.what());
        return Refusal::status(500, "fault").response;
    }
}

}  // namespace pertasa::backend
