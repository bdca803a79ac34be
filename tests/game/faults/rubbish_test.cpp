// Rubbish where the game reads what it did not write itself: its stored keys and the server's replies. A warning is
// fine; a logged error, an exception or a crash is not.

#include <climits>

#include "engine/core/random.h"
#include "tests/game/faults/fixture.h"

namespace pertasa::faults {
namespace {

constexpr float kRunOn = 5;
/// More than most journeys get.
constexpr int kRepliesAJourney = 40;
constexpr float kLongestStart = 20;
constexpr int kMonkeyMoves = 8;

/// A value of another kind than `value`, or an out-of-range number.
Json otherKind(const Json& value, Random& random) {
    const Json choices[] = {Json("پرتاسا"),
                            Json(-1),
                            Json(std::int64_t{1} << 40),
                            Json::array({Json::object()}),
                            Json::object({{"status", 0}}),
                            Json(true),
                            Json()};
    const Json* choice = nullptr;
    do {
        choice = &choices[random.range(0, static_cast<int>(std::size(choices)))];
    } while (choice->kind() == value.kind() && !value.isNumber());
    return *choice;
}

/// Gives some of the values inside another kind.
void mistype(Json& value, Random& random) {
    constexpr int kOdds = 4;
    if (value.isObject()) {
        for (const auto& member : std::vector(value.members())) {
            if (random.range(0, kOdds) == 0) {
                value.set(member.key, otherKind(member.value, random));
            } else {
                mistype(value.edit(member.key), random);
            }
        }
    } else if (value.isArray()) {
        for (Json& element : value.editElements()) {
            random.range(0, kOdds) == 0 ? void(element = otherKind(element, random)) : mistype(element, random);
        }
    }
}

/// How a text is spoilt.
PERTASA_ENUM(Spoil, empty, cut, mistyped);

std::string spoiled(std::string_view text, Spoil spoil, Random& random) {
    switch (spoil) {
        case Spoil::empty: return {};
        case Spoil::cut: return std::string(text.substr(0, random.range(0, static_cast<int>(text.size()))));
        case Spoil::mistyped: break;
    }
    auto json = Json::tryParse(text);
    // A bare word, such as a refusal, in place of an object.
    if (!json) return R"({"status": [], "data": "x"})";
    if (!json->isObject() && !json->isArray()) return otherKind(*json, random).dump();
    mistype(*json, random);
    return json->dump();
}

/// Plays a journey until the first reply that `picks` chooses has been spoilt. The journey stops after the line that
/// met it, as its later lines would drive the game where no user could take it, and the game runs on by itself.
/// False if no reply was chosen.
bool runsOnAfter(std::string_view journey, const std::function<bool(const harness::Wire::Call&)>& picks, Spoil spoil,
                 Random& random) {
    bool met = false;
    harness::Session session;
    session.wire().tamper = [&](const harness::Wire::Call& call, int&, std::string& content) {
        if (met || !picks(call)) return;
        content = spoiled(content, spoil, random);
        met = true;
    };
    if (!playUntil(session, journey, [&] { return met; })) return false;
    session.runUntil(settled, kLongestStart);
    session.wait(kRunOn);
    return true;
}

class RubbishReplies : public testing::TestWithParam<int> {};

/// The seed chooses a call of the table and a way to spoil its first reply.
TEST_P(RubbishReplies, AreSurvived) {
    const auto seed = static_cast<std::size_t>(GetParam());
    const Reach& reach = kCalls[seed % std::size(kCalls)];
    const auto spoil = static_cast<Spoil>(seed / std::size(kCalls) % enumValues<Spoil>().size());
    SCOPED_TRACE(fmt::format("{} {}", reach.function, nameOf(spoil)));
    Random random(seed);
    const auto isReached = [&](const harness::Wire::Call& call) { return call.function == reach.function; };
    EXPECT_TRUE(runsOnAfter(reach.journey, isReached, spoil, random)) << reach.journey << " never calls it";
}

class RubbishRepliesAnywhere : public testing::TestWithParam<int> {};

/// The seed chooses a journey, one of its replies by number and a way to spoil it, so that a call also gets rubbish in
/// other places than its first.
TEST_P(RubbishRepliesAnywhere, AreSurvived) {
    SeededPick pick = pickBySeed(GetParam(), kRepliesAJourney);
    const auto spoil = enumValues<Spoil>().at(static_cast<std::size_t>(pick.random.range(0, 3)));
    int replies = 0;
    const auto isChosen = [&](const harness::Wire::Call&) { return replies++ == pick.call; };
    if (!runsOnAfter(pick.journey, isChosen, spoil, pick.random)) GTEST_SKIP() << pick.journey << " gets fewer replies";
}

/// The store's value as it was written.
void putBack(KeyValueStore& store, std::string_view key, const Json& value) {
    if (value.kind() == Json::Kind::Integer) return store.setInt(key, value.asInt());
    if (value.kind() == Json::Kind::Decimal) return store.setFloat(key, value.asFloat());
    store.setString(key, value.isString() ? value.asString() : value.dump());
}

void spoil(KeyValueStore& store, std::string_view key, const Json& value, Random& random) {
    const std::string text = value.isString() ? value.asString() : value.dump();
    switch (random.range(0, 5)) {
        case 0: return store.setString(key, spoiled(text, enumValues<Spoil>().at(random.range(0, 3)), random));
        case 1: return store.setString(key, "{\"]");
        case 2: return store.setString(key, "\xff\xfe\x80 پرتاسا");
        case 3: return store.setInt(key, random.range(0, 2) == 0 ? INT_MIN : INT_MAX);
        default: return store.setFloat(key, -1e30f);
    }
}

class RubbishInStore : public testing::TestWithParam<int> {};

/// Each key of the store that the journey leaves, spoilt in turn, and the game started on it.
TEST_P(RubbishInStore, IsSurvived) {
    const int seed = GetParam();
    const auto all = journeys();
    const std::string& journey = all.at(static_cast<std::size_t>(seed) % all.size());
    Random random(static_cast<std::uint64_t>(seed));
    harness::Session session;
    playUntil(session, journey, [] { return false; });
    Json kept;
    session.restart([&](KeyValueStore& store) { kept = store.all(); });
    for (const auto& [key, value] : kept.members()) {
        SCOPED_TRACE(key);
        session.restart([&](KeyValueStore& store) {
            store.clear();
            for (const auto& member : kept.members()) putBack(store, member.key, member.value);
            spoil(store, key, value, random);
        });
        session.runUntil(settled, kLongestStart);
        // A banned account is shown its ban and nothing to tap.
        if (session.find("BanObj")) continue;
        EXPECT_NO_THROW(harness::runCommand(session, fmt::format("monkey {}", kMonkeyMoves)));
    }
}

// Each call spoilt in each way, twice over with different draws.
constexpr int kReplyRuns = 6 * static_cast<int>(std::size(kCalls));
INSTANTIATE_TEST_SUITE_P(Sample, RubbishReplies, testing::Values(15, 72, 170));
INSTANTIATE_TEST_SUITE_P(Long, RubbishReplies, testing::Range(0, kReplyRuns));
INSTANTIATE_TEST_SUITE_P(Sample, RubbishRepliesAnywhere, testing::Values(5));
INSTANTIATE_TEST_SUITE_P(Long, RubbishRepliesAnywhere, testing::Range(0, 600));
INSTANTIATE_TEST_SUITE_P(Sample, RubbishInStore, testing::Values(7));
INSTANTIATE_TEST_SUITE_P(Long, RubbishInStore, testing::Range(200, 230));

}  // namespace
}  // namespace pertasa::faults
