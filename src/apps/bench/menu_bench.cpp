// The menus: starting, drawing and opening windows.

#include <algorithm>

#include "apps/bench/bench.h"
#include "apps/harness/account_commands.h"
#include "engine/scene/layout.h"
#include "game/frame/connector.h"

namespace pertasa::bench {

namespace {

const Json& seasonedPlayer() {
    static const Json account = Json::parse(R"({"wins":20,"level":5,"coin":12450,"gem":128,"cards":20})");
    return account;
}

/// The game's own waits count in full, and a frame that takes longer than its 1/30 s counts as long as it takes.
void startToHome() {
    harness::Session session;
    harness::given(session, seasonedPlayer());
    double seconds = millisecondsOf([&] { session.restart(); }) / 1000;
    while (!harness::isMenuReady()) {
        const double frame = millisecondsOf([&] {
            session.step();
            session.draw();
        });
        seconds += std::max<double>(kFrameSeconds, frame / 1000);
    }
    report("start_to_home_s", seconds);
    report("start_to_home_s_floor", world().realTime());
}

double slowFrameMilliseconds(harness::Session& session) {
    std::vector<double> times(300);
    session.draw();
    for (double& time : times) {
        time = millisecondsOf([&] {
            session.step();
            session.draw();
        });
    }
    return percentile(times, 0.99);
}

void menuFrames() {
    {
        harness::Session session;
        harness::given(session, seasonedPlayer());
        report("menu_frame_ms_p99", slowFrameMilliseconds(session));
        report("menu_draw_calls", session.draw().drawCalls);
    }
    addLayouts("bench", "<canvas key='two layers'><backdrop/><backdrop/></canvas>");
    harness::Session bare({.scene = "two layers"});
    // Both frame budgets stand on the same floor: drawing two textured layers that fill the screen.
    const double floor = slowFrameMilliseconds(bare);
    report("menu_frame_ms_p99_floor", floor);
    report("match_frame_ms_p99_floor", floor);
}

/// Building and wiring each window for the first time. The two scenes load behind the splash.
void windowOpening() {
    harness::Session session;
    harness::given(session, seasonedPlayer());
    Node& parent = Connector::ins->MenuRoot->addChild("bench");
    parent.setActive(false);
    double slowest = 0;
    for (const std::string& key : layoutKeys()) {
        if (key.ends_with("Scene") || key == "Menu") continue;
        try {
            slowest = std::max(slowest, millisecondsOf([&] { instantiate(key, parent); }));
        } catch (const ContentError&) {
            // A row that calls its window's actions cannot stand alone; it is measured as a part of that window.
        }
    }
    report("window_open_ms_max", slowest);
}

const Benchmark benchmarks[] = {{"start", startToHome}, {"menu", menuFrames}, {"windows", windowOpening}};

}  // namespace

}  // namespace pertasa::bench
