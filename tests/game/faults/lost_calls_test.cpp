// Every server call that the journeys make, once with the network down and once with its answer lost.

#include <filesystem>
#include <set>

#include <gmock/gmock.h>

#include "tests/game/faults/fixture.h"

namespace pertasa::faults {
namespace {

using harness::NetState;

/// A failed request shows its message at once; an answer that never comes is given up on after the request's timeout.
constexpr float kOverlayPatience = 45, kLongestDeadEnd = 60, kLongestLogin = 30, kPanelDelay = 2;
/// More than most journeys make.
constexpr int kCallsAJourney = 40;

struct Case {
    Reach reach;
    NetState fault;
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return fmt::format("{}_{}", info.param.reach.function, nameOf(info.param.fault));
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.reach.function << " " << nameOf(c.fault);
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const Reach& reach : kCalls) {
        cases.push_back({reach, NetState::down});
        // Nobody waits for the answer to an analytics event.
        if (std::string_view(reach.function) != "SendAnalyticEvent") cases.push_back({reach, NetState::loseReply});
    }
    return cases;
}

/// A few calls whose loss costs the user something: a match's result, a payment, a bag and the first login.
std::vector<Case> sample() {
    std::vector<Case> cases;
    for (const auto& [function, fault] : {std::pair{"endmatch", NetState::loseReply},
                                          {"openBag", NetState::loseReply},
                                          {"H2h_EndMath", NetState::down},
                                          {"Story_EndMatch", NetState::loseReply},
                                          {"LoginAsGuest", NetState::loseReply},
                                          {"ApplayCoin", NetState::down}}) {
        const auto* reach = std::ranges::find(kCalls, std::string_view(function), &Reach::function);
        cases.push_back({*reach, fault});
    }
    return cases;
}

/// Restarts the game and logs in as the user would: by the stored account, or else with one of the passwords, or else
/// as a guest.
bool logInAgain(harness::Session& session, std::string_view passwords) {
    const auto atLogin = [&] { return session.find("guest").has_value(); };
    // An account that the server refuses leads to the login panel after its profile's answer.
    const auto loggedIn = [&] {
        return session.runUntil(settled, kLongestLogin) && !session.runUntil(atLogin, kPanelDelay) && settled();
    };
    session.restart();
    if (loggedIn()) return true;
    if (passwords.empty()) {
        session.tap("guest");
        return loggedIn();
    }
    for (const std::string& password : splitWords(passwords)) {
        session.until("guest");
        session.tap("LoginUsername");
        session.type("arash");
        session.tap("LoginPassword");
        session.type(password);
        session.tap("login");
        if (loggedIn()) return true;
        session.restart();
    }
    return false;
}

/// After the fault: no overlay stays, a tap reaches a control, and once the network is back the next login shows
/// what the server holds.
void expectRecovery(harness::Session& session, std::string_view passwords) {
    EXPECT_TRUE(session.runUntil([] { return !overlayUp(); }, kOverlayPatience)) << "the loading overlay stays up";
    EXPECT_TRUE(session.runUntil(anyControlReachable, kLongestDeadEnd)) << "no tap reaches a control";
    session.wire().state = NetState::ok;
    ASSERT_TRUE(logInAgain(session, passwords)) << "the game does not log in again";
    EXPECT_NO_THROW(harness::agree(session));
}

class LostCall : public testing::TestWithParam<Case> {};

TEST_P(LostCall, LeavesTheGameUsable) {
    const auto [reach, fault] = GetParam();
    harness::Session session;
    bool sprung = false;
    session.wire().onSend = [&](const harness::Wire::Call& call) {
        if (sprung || call.function != reach.function) return;
        sprung = true;
        session.wire().state = fault;
    };
    ASSERT_TRUE(playUntil(session, reach.journey, [&] { return sprung; }))
        << reach.journey << " never calls " << reach.function;
    session.wire().onSend = {};
    expectRecovery(session, reach.passwords);
}

class LostCallAnywhere : public testing::TestWithParam<int> {};

/// The seed chooses a journey, one of its calls by number and the fault, so that a call also meets it in other places
/// than its first: a profile load at a later login, a board behind a window.
TEST_P(LostCallAnywhere, LeavesTheGameUsable) {
    SeededPick pick = pickBySeed(GetParam(), kCallsAJourney);
    const NetState fault = pick.random.range(0, 2) == 0 ? NetState::down : NetState::loseReply;
    int sent = 0;
    std::string function;
    harness::Session session;
    session.wire().onSend = [&](const harness::Wire::Call& call) {
        if (sent++ != pick.call) return;
        function = call.function;
        session.wire().state = fault;
    };
    if (!playUntil(session, pick.journey, [&] { return sent > pick.call; }))
        GTEST_SKIP() << pick.journey << " makes fewer calls";
    session.wire().onSend = {};
    SCOPED_TRACE(fmt::format("{} {} {}", pick.journey, function, nameOf(fault)));
    // A banned account's window lies over everything and is meant to offer nothing to tap.
    if (session.runUntil([] { return !overlayUp(); }, kOverlayPatience) && session.find("BanObj"))
        GTEST_SKIP() << pick.journey << " has reached a banned account";
    expectRecovery(session, {});
}

/// The table above must grow with the journeys.
TEST(LostCalls, LongTheTableHoldsEveryCallThatAJourneyMakes) {
    std::set<std::string, std::less<>> missing;
    for (const auto& entry : std::filesystem::directory_iterator("tests/journeys")) {
        harness::Session session;
        playUntil(session, entry.path().stem().string(), [] { return false; });
        for (const harness::Wire::Call& call : session.wire().calls) {
            if (std::ranges::find(kCalls, std::string_view(call.function), &Reach::function) == std::end(kCalls))
                missing.insert(call.function);
        }
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sample, LostCall, testing::ValuesIn(sample()), caseName);
INSTANTIATE_TEST_SUITE_P(Long, LostCall, testing::ValuesIn(everyCase()), caseName);
INSTANTIATE_TEST_SUITE_P(Sample, LostCallAnywhere, testing::Values(11, 47));
INSTANTIATE_TEST_SUITE_P(Long, LostCallAnywhere, testing::Range(0, 600));

}  // namespace
}  // namespace pertasa::faults
