// Matches of every type and difficulty, played by the pilot to their end: no rally and no match goes on for ever.
// The normal run plays one of each kind; the long run a thousand, drawn from seeds.

#include <gtest/gtest.h>

#include "apps/harness/staged_match.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "game/frame/connector.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/matchsetup/launcher.h"
#include "game/modes/story_data.h"

namespace pertasa {
namespace {

/// What an online match can be asked for as.
constexpr std::array kOnlineRequests{0, request_type::kPractice, request_type::kServeDuel};
constexpr std::array kPoints{3, 5, 9, 15, 25};
constexpr std::array kSkills{0.0f, 0.5f, 1.0f};
constexpr int kMatchesPerSeed = 50, kLongSeeds = 20;

const StoryDATA& storySteps() {
    static const StoryDATA steps = [] {
        StoryDATA data;
        data.Full(readJsonFile(contentPath("data/story_levels.json")));
        return data;
    }();
    return steps;
}

struct DrawnMatch {
    harness::StagedMatch staged;
    float skill = 1;
    bool replaySets = false;

    std::string describe() const {
        return fmt::format("a {} match ({}, {} points, request {}, story \"{}\"), skill {}{}{}", nameOf(staged.type),
                           nameOf(staged.difficulty), staged.points, staged.request, staged.story.type, skill,
                           staged.computerOnly ? ", computer only" : "", staged.userAtHome ? "" : ", away");
    }
};

/// Each type of match, and the online one for each of its requests.
std::vector<std::pair<MatchType, int>> kindsOfMatch() {
    std::vector<std::pair<MatchType, int>> kinds;
    for (const MatchType type : enumValues<MatchType>()) {
        if (type != MatchType::Online) kinds.emplace_back(type, 0);
    }
    for (const int request : kOnlineRequests) kinds.emplace_back(MatchType::Online, request);
    return kinds;
}

/// The `index`th match goes through every kind and difficulty in turn; the rest is drawn.
DrawnMatch drawMatch(Random& random, int index) {
    static const auto kinds = kindsOfMatch();
    static const auto difficulties = enumValues<MatchcDifficultyMode>();
    const int kindCount = static_cast<int>(kinds.size());
    DrawnMatch drawn;
    harness::StagedMatch& staged = drawn.staged;
    std::tie(staged.type, staged.request) = kinds.at(index % kindCount);
    staged.difficulty = difficulties.at(index / kindCount % difficulties.size());
    staged.wins = random.range(6, 200);
    staged.points = kPoints.at(random.range(0, static_cast<int>(kPoints.size())));
    staged.level = random.range(1, 30);
    staged.techniqueUses = random.range(0, 4);
    staged.userAtHome = random.range(0, 4) != 0;
    // In a serve duel the user always picks his server first.
    staged.computerOnly = random.range(0, 6) == 0 && !request_type::isServeDuel(staged.request);
    if (staged.type == MatchType::story) {
        const auto& provinces = storySteps().allLevel;
        const auto& province = provinces.at(random.range(0, static_cast<int>(provinces.size()))).steps;
        staged.story = province.at(random.range(0, static_cast<int>(province.size())));
    }
    drawn.skill = kSkills.at(random.range(0, static_cast<int>(kSkills.size())));
    drawn.replaySets = random.range(0, 3) == 0;
    return drawn;
}

void playDrawn(std::uint64_t seed, int first, int count) {
    harness::Session session({.seed = seed});
    Random random(seed);
    int sets = 0;
    for (int index = first; index < first + count; ++index) {
        const DrawnMatch drawn = drawMatch(random, index);
        const std::string what = fmt::format("match {} of seed {}: {}", index, seed, drawn.describe());
        try {
            harness::stageMatch(session, drawn.staged);
            sets += harness::playWholeMatch(session, drawn.skill, drawn.replaySets);
        } catch (const std::exception& failure) {
            return ADD_FAILURE() << what << ": " << failure.what();
        }
    }
    fmt::print("{} matches of seed {}: {} sets in {:.1f} s\n", count, seed, sets, session.logicSeconds());
}

TEST(EveryMatch, OfEachTypeAndRequestEnds) {
    playDrawn(1, 0, static_cast<int>(kindsOfMatch().size()));
}

class LongMatches : public testing::TestWithParam<int> {};

TEST_P(LongMatches, AllEnd) {
    const int seed = GetParam();
    playDrawn(static_cast<std::uint64_t>(seed), (seed - 1) * kMatchesPerSeed, kMatchesPerSeed);
}

INSTANTIATE_TEST_SUITE_P(Long, LongMatches, testing::Range(1, kLongSeeds + 1));

}  // namespace
}  // namespace pertasa
