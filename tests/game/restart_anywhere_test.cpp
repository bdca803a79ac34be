// The game killed at a random moment of a journey: it starts again, and loses nothing that the server acknowledged.
// The normal run cuts two journeys once each; the long run cuts every journey of the first hour and of the modes at
// many moments.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/input.h"
#include "engine/ui/inspection.h"
#include "game/server/account.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

constexpr float kLongestStart = 30, kLongestMoment = 2;
constexpr int kCutsPerJourney = 20;
constexpr std::string_view kJourneys[] = {"first_hour",   "first_hour_clumsy", "matchsetup_online",  "modes",
                                          "modes_energy", "modes_friendly",    "modes_h2h",          "modes_province",
                                          "tournaments",  "tournaments_final", "tournaments_matches"};

std::vector<std::string> commandsOf(std::string_view journey) {
    const auto text = readFile(fmt::format("tests/journeys/{}.journey", journey));
    if (!text) throw std::runtime_error(fmt::format("there is no journey {}", journey));
    std::vector<std::string> commands;
    for (const std::string& line : split(*text, '\n')) {
        // Pictures change nothing, and the cut is between commands, so blank lines and comments are left out too.
        if (!trim(line).empty() && !line.starts_with('#') && !line.starts_with("shot ")) commands.push_back(line);
    }
    return commands;
}

bool isLoggedIn() {
    return UlmoraBackEnd::Ins && !UlmoraBackEnd::Ins->CurrentUser.UserId.empty();
}

bool anyControlReachable() {
    return std::ranges::any_of(visibleWidgets(), [](const WidgetInfo& widget) {
        return widget.node->get<PressHandler>() && tapReaches(widget);
    });
}

/// What of `before` is missing from `after`, or has fallen there: its path, or "" when nothing is. A game that starts
/// again may well add to its account, for example its first squad, but takes nothing away by itself.
std::string firstLoss(const Json& before, const Json& after, const std::string& path = "") {
    if (before.isObject()) {
        for (const auto& [key, value] : before.members()) {
            if (std::string lost = firstLoss(value, after[key], fmt::format("{}/{}", path, key)); !lost.empty())
                return lost;
        }
        return "";
    }
    if (before.isNumber()) return after.isNumber() && after.asDouble() >= before.asDouble() ? "" : path;
    return after == before ? "" : path;
}

/// Plays the journey up to a moment drawn from the seed, kills the game there and starts it again.
void restartSomewhereIn(std::string_view journey, std::uint64_t seed) {
    const std::vector<std::string> commands = commandsOf(journey);
    // Each journey draws its own moments.
    std::uint64_t mixed = seed;
    for (const char letter : journey) mixed = mixed * 31 + static_cast<unsigned char>(letter);
    Random random(mixed);
    const int cut = random.range(1, static_cast<int>(commands.size()) + 1);
    const float moment = random.range(0.0f, kLongestMoment);
    const std::string where = fmt::format("{} after \"{}\" and {:.2f} s", journey, commands.at(cut - 1), moment);
    SCOPED_TRACE(where);

    // The seed of the journeys themselves.
    harness::Session session;
    try {
        for (int line = 0; line < cut; ++line) harness::runCommand(session, commands.at(line));
    } catch (const std::exception& failure) {
        FAIL() << "the journey itself fails before the cut: " << failure.what();
    }
    try {
        session.wait(moment);
        const bool hadAccount = isLoggedIn();
        const Json acknowledged = hadAccount ? harness::state(session)["server"] : Json();

        session.restart();
        // A killed game comes back with the network.
        session.wire().state = harness::NetState::ok;
        ASSERT_TRUE(session.runUntil(anyControlReachable, kLongestStart)) << "the game does not start again";
        if (!hadAccount) return;
        ASSERT_TRUE(session.runUntil(isLoggedIn, kLongestStart)) << "the game does not log in again";
        harness::agree(session);
        const Json after = harness::state(session)["server"];
        EXPECT_EQ(firstLoss(acknowledged, after), "") << acknowledged.dump() << " became " << after.dump();
        fmt::print("{}: back with {} wins and {} cards\n", where, after["wins"].asInt(), after["cards"].size());
    } catch (const std::exception& failure) {
        FAIL() << failure.what();
    }
}

TEST(Restart, InTheFirstHourAndAModeLosesNothing) {
    restartSomewhereIn("first_hour", 1);
    restartSomewhereIn("modes", 1);
}

class LongRestart : public testing::TestWithParam<std::tuple<std::string_view, int>> {};

TEST_P(LongRestart, LosesNothing) {
    const auto [journey, seed] = GetParam();
    restartSomewhereIn(journey, static_cast<std::uint64_t>(seed));
}

INSTANTIATE_TEST_SUITE_P(Long, LongRestart,
                         testing::Combine(testing::ValuesIn(kJourneys), testing::Range(1, kCutsPerJourney + 1)),
                         [](const auto& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param));
                         });

}  // namespace
}  // namespace pertasa
