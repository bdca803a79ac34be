#include "backend/road.h"

#include <algorithm>
#include <climits>
#include <map>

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
};

std::map<std::string, Entry, std::less<>>& functions() {
    static std::map<std::string, Entry, std::less<>> byPath;
    return byPath;
}

Account authorise(Core& core, const Json& body, Access access) {
    if (access == Access::Open) return {};
    auto account = core.accounts.byToken(body["api_token"].asString());
    if (!account) throw Refusal::status(401, "invalid token");
    if (access == Access::Player && account->profile["isban"].asBool()) throw Refusal::status(403, "banned");
    return std::move(*account);
}

Response travel(Core& core, Request& request) {
    std::string_view path = request.path;
    const auto function = functions().find(path.substr(0, path.find('?')));
    if (function == functions().end()) throw Refusal::status(404, "unknown function");
    const auto body = parseUntrusted(request.body);
    if (!body || !body->isObject()) throw Refusal::badRequest("the body must be a small JSON object");

    Call call{core, *body, request.passwords, authorise(core, *body, function->second.access), request.address};
    const Account before = call.account;
    const Json reply = function->second.run(call);
    if (call.account != before) core.accounts.save(call.account);
    return {200, reply.exists() ? reply.dump() : "{}"};
}

}  // namespace

int amountOf(const Json& value) {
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
    if (value.exists() && (!value.isArray() || value.size() > kLongestList)) throw Refusal::badRequest("bad list");
    return value;
}

Function::Function(std::string_view name, Run run, Access access) {
    const std::string path = std::string(name.starts_with('/') ? "" : kGamePath).append(name);
    if (!functions().emplace(path, Entry{run, access}).second) throw std::logic_error(path + " is registered twice");
}

std::vector<std::pair<std::string, Access>> Function::all() {
    std::vector<std::pair<std::string, Access>> list;
    for (const auto& [path, entry] : functions()) list.emplace_back(path, entry.access);
    return list;
}

std::optional<Json> parseUntrusted(std::string_view text) {
    if (text.size() > kLargestBody || std::ranges::count(text, ':') > kMostKeys) return std::nullopt;
    return Json::tryParse(text);
}

Response storageFailure() {
    return Refusal::status(503, "storage").response;
}

std::optional<Response> serve(Core& core, Request& request) {
    try {
        core.boards.closeEndedPeriods();
        Response response;
        core.database.transaction([&] { response = travel(core, request); });
        return response;
    } catch (const Refusal& refusal) {
        // Counted by those who watch the log: a game that plays as it should meets only the refusals that it asks for.
        if (refusal.response.status >= 400)
            logInfo("refused {} {}: {}", refusal.response.status, request.path, refusal.response.body);
        return refusal.response;
    } catch (const Passwords::Pending&) {
        return std::nullopt;
    } catch (const StorageError& error) {
        logWarning("{}", error.what());
        return storageFailure();
    } catch (const std::exception& error) {
        logError("{}: {}", request.path, error.what());
        return Refusal::status(500, "fault").response;
    }
}

}  // namespace pertasa::backend
