#pragma once

// Replays the journeys line by line, so that a fault can be let in at a chosen moment and the game watched after it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/commands.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/ui/input.h"
#include "engine/ui/inspection.h"
#include "game/frame/loading.h"
#include "game/server/authorization.h"

namespace pertasa::faults {

/// A journey that sends the function, which the replay stops at.
struct Reach {
    const char* function;
    const char* journey;
    /// Where the journey is logged out at that moment: the passwords that the journey's registered user may have
    /// by then, tried in turn. Without them the next login is a guest's.
    std::string_view passwords = {};
};

/// Every server call that the journeys make, each with a journey that makes it.
inline constexpr Reach kCalls[] = {
    {"AddPlayer", "frame"},
    {"ApplayBag", "shop"},
    {"ApplayCoin", "shop"},
    {"BuyItem", "progress"},
    {"ChangePassword", "server"},
    {"ChengeItem", "rewards"},
    {"CloseTrnment", "tournaments_matches"},
    {"CompleteRegistration", "server"},
    {"Consume_eCash", "squad"},
    {"CreateClassicTrnment", "tournaments"},
    {"End_Injury", "squad"},
    {"ForgotPassword", "server", "secret2"},
    {"GetDayMatch", "menu"},
    {"GetRandomeTeamData", "matchsetup"},
    {"GetServerShopOffer", "menu"},
    {"H2h_EndMath", "modes_h2h"},
    {"H2h_EndPlayTime", "modes_h2h"},
    {"H2h_GetDataTeam", "modes_h2h"},
    {"H2h_GetKey", "modes_h2h"},
    {"H2h_GetNowData", "modes_h2h"},
    {"H2h_GetTeam", "modes_h2h"},
    {"H2h_OpenBag", "modes_h2h"},
    {"H2h_Revenge", "modes_h2h"},
    {"LevelUp", "squad"},
    {"Login", "server", "secret2"},
    {"LoginAsGuest", "frame"},
    {"MoreMatchTrnment", "tournaments"},
    {"NationalTor_End", "tournaments_final"},
    {"OtherUserData", "progress"},
    {"Prev_Day_Gift", "modes"},
    {"Prev_Weak_Gift", "progress"},
    {"SellPlayer", "squad_limits"},
    {"SendAnalyticEvent", "menu"},
    {"SetArrange", "squad"},
    {"SetDayMatchResult", "tournaments_matches"},
    {"SetTeamNameSlogan", "progress"},
    {"Set_ABTestGroup", "records"},
    {"StartNationaltour", "tournaments"},
    {"Start_DayMatch", "tournaments_matches"},
    {"Story_EndMatch", "modes"},
    {"UpdateMMR", "squad"},
    {"UpdateUser", "server"},
    {"VNL_EndMatch", "tournaments"},
    {"Update_Seg_DB", "records"},
    {"Userlevelup", "menu"},
    {"addBag", "matchsetup"},
    {"addCard", "rewards"},
    {"applayGiftCode", "server"},
    {"authrecovery", "server", "secret3 secret2"},
    {"chengeMsgStatus", "menu"},
    {"deleteMsg", "menu"},
    {"endClassicTrnment", "tournaments_matches"},
    {"endmatch", "matchsetup"},
    {"freeTec", "squad"},
    {"get_RemoteConfig", "menu"},
    {"get_user_profile", "menu"},
    {"leaderboard", "menu"},
    {"openBag", "rewards"},
    {"openSpin", "shop"},
    {"open_time_gift", "shop"},
    {"seasion_FreeDay", "progress"},
    {"seasion_Submit", "records"},
    {"seasion_nextStep", "progress"},
    {"seasion_takePrize", "progress"},
    {"setEnergy", "modes_energy"},
    {"startBag", "rewards"},
    {"stepAchievementGift", "rewards"},
    {"take_remote_prize", "progress"},
    {"video_ads", "rewards"},
};

/// The names of all journeys, in order.
inline std::vector<std::string> journeys() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("tests/journeys"))
        names.push_back(entry.path().stem().string());
    std::ranges::sort(names);
    return names;
}

/// What a seed picks for a run that meets its fault anywhere: a journey, the number of the call in it that meets the
/// fault, and the generator that goes on to choose the fault itself.
struct SeededPick {
    std::string journey;
    Random random;
    int call = 0;
};

inline SeededPick pickBySeed(int seed, int callsAJourney) {
    const auto all = journeys();
    SeededPick pick{all.at(static_cast<std::size_t>(seed) % all.size()), Random(static_cast<std::uint64_t>(seed))};
    pick.call = pick.random.range(0, callsAJourney);
    return pick;
}

/// The lines of a journey that act on the game. Pictures and listings only look, and cost most of the time.
inline std::vector<std::string> actionsOf(std::string_view journey) {
    std::ifstream file(fmt::format("tests/journeys/{}.journey", journey));
    EXPECT_TRUE(file) << "there is no journey " << journey;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        const auto words = splitWords(line);
        if (words.empty() || words.front().starts_with('#')) continue;
        if (words.front() != "shot" && words.front() != "tree" && words.front() != "stats") lines.push_back(line);
    }
    return lines;
}

/// Plays a journey until `derailed` holds. From then on a line may fail, and the rest of the journey is left out
/// unless `goOn` is set; a logged error always ends the test. Returns whether `derailed` ever held.
inline bool playUntil(harness::Session& session, std::string_view journey, const std::function<bool()>& derailed,
                      bool goOn = false) {
    bool held = false;
    for (const std::string& line : actionsOf(journey)) {
        try {
            harness::runCommand(session, line);
        } catch (const harness::LoggedError&) {
            throw;
        } catch (const harness::Failure& failure) {
            if (!derailed()) throw harness::Failure(fmt::format("{}: {}: {}", journey, line, failure.what()));
        }
        held = held || derailed();
        if (held && !goOn) break;
    }
    return held;
}

/// Whether a loading overlay shows anywhere.
inline bool overlayUp() {
    return std::ranges::any_of(visibleWidgets(), [](const WidgetInfo& widget) {
        const Ref<Loading> loading = widget.node->getAbove<Loading>();
        return loading && loading->node().isActiveInTree();
    });
}

/// Whether a tap can reach something that answers it.
inline bool anyControlReachable() {
    return std::ranges::any_of(visibleWidgets(), [](const WidgetInfo& widget) {
        return widget.node->get<PressHandler>() && tapReaches(widget);
    });
}

/// Whether the game has loaded an account and waits for nothing.
inline bool settled() {
    return Authorization::INS && Authorization::INS->FirstLoadComplite && service<Http>().pendingCount() == 0 &&
           !overlayUp();
}

}  // namespace pertasa::faults
