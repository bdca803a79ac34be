// The screen arranges only the part of the layout around each change. At the end of every frame of real journeys,
// through menus, windows and matches, that part-by-part layout must be the one that arranging everything anew gives.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "apps/harness/commands.h"
#include "apps/harness/session.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/ui/screen.h"

namespace pertasa {
namespace {

struct Placed {
    std::string path;
    Vec3 origin;
    Vec2 size;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> layoutNow() {
    std::vector<Placed> placed;
    for (const Ref<Canvas>& canvas : screen().canvases()) {
        for (const Ref<Box>& box : canvas->node().getAllInTree<Box>())
            placed.push_back({box->node().path(), box->node().origin, box->size()});
    }
    return placed;
}

struct Findings {
    int frames = 0;
    std::vector<std::string> differences;
};

/// After the screen has settled, lays everything out anew and notes where the two differ.
class LayoutCheck : public Service {
public:
    explicit LayoutCheck(Findings& findings) : findings_(findings) {}

    void endFrame() override {
        auto& [frames, differences] = findings_;
        screen().settle();
        const std::vector<Placed> settled = layoutNow();
        screen().invalidate();
        const std::vector<Placed> whole = layoutNow();
        ++frames;
        if (settled == whole || differences.size() > 10) return;
        for (std::size_t i = 0; i < std::min(settled.size(), whole.size()); ++i) {
            if (settled.at(i) == whole.at(i)) continue;
            const Placed &part = settled.at(i), &all = whole.at(i);
            differences.push_back(fmt::format("frame {}: {} at ({}, {}) size {}x{}, anew ({}, {}) size {}x{}", frames,
                                              part.path, part.origin.x, part.origin.y, part.size.x, part.size.y,
                                              all.origin.x, all.origin.y, all.size.x, all.size.y));
            return;
        }
        differences.push_back(fmt::format("frame {}: {} boxes, anew {}", frames, settled.size(), whole.size()));
    }

private:
    Findings& findings_;
};

class LayoutChanges : public testing::TestWithParam<std::string_view> {};

TEST_P(LayoutChanges, ArrangeAsTheWholeLayoutWould) {
    const auto text = readFile(fmt::format("tests/journeys/{}.journey", GetParam()));
    ASSERT_TRUE(text);
    harness::Session session;
    Findings check;
    for (const std::string& line : split(*text, '\n')) {
        if (trim(line).empty() || line.starts_with('#') || line.starts_with("shot ")) continue;
        // A command may start the game again, in a new world.
        if (!world().findService<LayoutCheck>()) world().provide<LayoutCheck>(std::make_unique<LayoutCheck>(check));
        harness::runCommand(session, line);
    }
    EXPECT_GT(check.frames, 500);
    EXPECT_TRUE(check.differences.empty()) << fmt::format("{}", fmt::join(check.differences, "\n"));
}

INSTANTIATE_TEST_SUITE_P(Journeys, LayoutChanges, testing::Values("first_hour", "gallery", "match", "squad", "shop"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pertasa
