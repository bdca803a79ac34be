// A technique icon: its uses and their colour, its faded picture, its name, and the name with its action in a prize.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/squad/abilities.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;
using enum PlayerSkillType;

class TechniqueIcons : public testing::Test {
protected:
    TechniqueIcons() {
        harness::given(session, Json::object({{"wins", 5}, {"cards", 8}}));
        session.wait(1);
        player card;
        card.level = 5;
        card.MySkill = {{SRV_Fire, 1, 1}};
        Node& root = world().root().addChild("icons");
        showTechniques(root, card, false);
        icon = root.getInTree<PlayerSkillShow>(Search::All);
    }
    Node& part(std::string_view name) const { return *icon->node().findNearest(name); }
    const Label& label(std::string_view name) const { return *part(name).get<Label>(); }

    harness::Session session;
    Ref<PlayerSkillShow> icon;
};

TEST_F(TechniqueIcons, UsesReadInTheirColourOverAPictureFadedWhenNoneIsLeft) {
    ASSERT_TRUE(icon);
    const Color yellow{1, 235 / 255.f, 4 / 255.f, 1}, green{0.269f, 0.82f, 0.296f, 1}, white{1, 1, 1, 1};
    struct Row {
        const char* what;
        PlayerSkill technique;
        bool withName, free;
        std::string uses;
        Color colour;
        float alpha;
    };
    const Row rows[] = {
        {"none left", {SRV_Fire, 0, 1}, true, false, "×0", white, 0.3f},
        {"one left", {SRV_Fire, 1, 1}, true, false, "×1", green, 1},
        {"below none", {SPK_Fire, -2, 1}, false, false, "×-2", white, 0.3f},
        {"free, whatever its uses", {SRV_Fire, 7, 1}, false, true, "∞", yellow, 1},
        {"free with none left", {SRV_Fire, 0, 1}, true, true, "∞", yellow, 0.3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        part("Count").setActive(false);
        icon->node().setActive(false);
        icon->Show(row.technique, row.withName, 5, row.free);
        EXPECT_EQ(label("Count").text(), row.uses);
        const Color colour = label("Count").color;
        EXPECT_NEAR(colour.r, row.colour.r, 1e-3);
        EXPECT_NEAR(colour.g, row.colour.g, 1e-3);
        EXPECT_NEAR(colour.b, row.colour.b, 1e-3);
        EXPECT_NEAR(part("Ico").get<Image>()->color.a, row.alpha, 1e-3);
        EXPECT_TRUE(part("Count").isActive()) << "open at the card's level";
        EXPECT_EQ(label("Name").text(), row.technique.GetAbitName());
        EXPECT_EQ(part("Name").isActive(), row.withName);
        EXPECT_TRUE(icon->node().isActive());
    }
    // Below the technique's own level the uses keep the state they had.
    for (const bool before : {false, true}) {
        part("Count").setActive(before);
        icon->Show({SRV_Fire, 2, 9}, true, 5, false);
        EXPECT_EQ(part("Count").isActive(), before);
        EXPECT_EQ(label("Count").text(), "×2");
    }
}

TEST_F(TechniqueIcons, APrizeIconNamesTheActionOnALineAboveTheTechnique) {
    ASSERT_TRUE(icon);
    for (const auto& [technique, action] :
         {std::pair{PlayerSkill{SRV_Fire, 2, 1}, "سرویس"}, {PlayerSkill{SPK_Fire, 0, 4}, "اسپک"}}) {
        part("Name").setActive(false);
        icon->ShowForBag(technique);
        EXPECT_EQ(label("Count").text(), "×" + std::to_string(technique.Count));
        EXPECT_TRUE(part("Name").isActive());
        EXPECT_EQ(label("Name").text(), std::string(action) + "\n" + technique.GetAbitName());
    }
    icon->ShowManualForBag(SPK_Fire, 4);
    EXPECT_EQ(label("Count").text(), "×4");
    EXPECT_EQ(label("Name").text(), "اسپک\n" + PlayerSkill(SPK_Fire, 1, 1).GetAbitName());
}

}  // namespace
}  // namespace pertasa
