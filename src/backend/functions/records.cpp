// The line-up, the user's segments and the groups of A/B tests.

#include <algorithm>

#include "backend/profile.h"

namespace pertasa::backend {

namespace {

constexpr std::size_t kMostSegments = 64;
constexpr std::size_t kMostTestsOfOneUser = 64;
/// Groups are named by a letter.
constexpr int kMostGroups = 26;

/// The line-up may name a card that has been sold; the game repairs it.
Json setLineUp(Call& call) {
    if (!call.body["arange"].isObject()) throw Refusal::badRequest("arange");
    call.profile().set("Arrange", lineUpOf(call.body["arange"]));
    return {};
}

Json setSegments(Call& call) {
    const Json& segments = listOf(call.body["all_seg"]);
    if (segments.size() > kMostSegments) throw Refusal::badRequest("all_seg");
    call.profile().set("all_seg", Json::arrayOf(segments, [](const Json& name) { return textOf(name); }));
    return {};
}

/// Deals the groups in turn. A user who asks again gets the same one.
Json enterTest(Call& call) {
    const std::string test = call.text("testName");
    if (test.empty()) throw Refusal::badRequest("testName");
    Json& groups = call.account.secrets.edit("testGroups");
    if (!groups.has(test)) {
        const int entrant = call.core.count("test:" + test);
        if (entrant > call.amount("max") || groups.size() >= kMostTestsOfOneUser) throw Refusal::word("full");
        const int groupCount = std::clamp(call.amount("groupCount"), 1, kMostGroups);
        groups.set(test, std::string(1, static_cast<char>('A' + (entrant - 1) % groupCount)));
    }
    return Json::object({{"testGroup", groups[test]}});
}

const Function functions[] = {
    {"SetArrange", setLineUp}, {"Update_Seg_DB", setSegments}, {"Set_ABTestGroup", enterTest}};

}  // namespace

}  // namespace pertasa::backend
