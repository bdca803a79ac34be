#pragma once

// Replays the journeys line by line, so that a fault can be let in at a chosen moment and the game watched after it.

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/commands.h"
#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/ui/input.h"
#include "engine/ui/inspection.h"
#include "game/frame/loading.h"
#include "game/server/authorization.h"

namespace pertasa::faults {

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
