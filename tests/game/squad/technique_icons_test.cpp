// A technique icon: its uses and their colour, its faded picture, its name, and the name with its action in a prize.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/squad/abilities.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;
using enum PlayerSkillType;

// Gives each test its own session and one icon, built by the game's own code from a card that
// holds a single technique. The tests then drive that same icon through its methods, so what one
// call leaves behind is still there for the next.
class TechniqueIcons : public testing::Test {
protected:
    // The account is given and the world run for a second before anything is shown, and the icon
    // is looked up last, once showTechniques has built it under the new node. The card holds one
    // technique, so one icon is enough to fill the field.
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
    // Both the icon and the result of the search are dereferenced unchecked, so the name must
    // exist near the icon's node. This is why each test asserts the icon before anything else.
    Node& part(std::string_view name) const { return *icon->node().findNearest(name); }
    const Label& label(std::string_view name) const { return *part(name).get<Label>(); }

    // Declared before the icon, so it is constructed first, ready for the constructor's body, and
    // destroyed last, after the reference to a part of its world has gone.
    harness::Session session;
    Ref<PlayerSkillShow> icon;
};

TEST_F(TechniqueIcons, UsesReadInTheirColourOverAPictureFadedWhenNoneIsLeft) {
    ASSERT_TRUE(icon);
    // The yellow is written in bytes over 255, so its green is about 0.922 and its blue about
    // 0.016. Colours are floats, which is why the checks below allow a thousandth either way.
    const Color yellow{1, 235 / 255.f, 4 / 255.f, 1}, green{0.269f, 0.82f, 0.296f, 1}, white{1, 1, 1, 1};
    struct Row {
        const char* what;
        PlayerSkill technique;
        bool withName, free;
        std::string uses;
        Color colour;
        float alpha;
    };
    // The picture fades by the count alone: 0 and -2 both give 0.3, and being free does not lift
    // it, as the last row shows. Being free changes only the text and its colour. A negative count
    // is printed as it stands, sign included.
    const Row rows[] = {
        {"none left", {SRV_Fire, 0, 1}, true, false, "×0", white, 0.3f},
        {"one left", {SRV_Fire, 1, 1}, true, false, "×1", green, 1},
        {"below none", {SPK_Fire, -2, 1}, false, false, "×-2", white, 0.3f},
        {"free, whatever its uses", {SRV_Fire, 7, 1}, false, true, "∞", yellow, 1},
        {"free with none left", {SRV_Fire, 0, 1}, true, true, "∞", yellow, 0.3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both nodes are switched off first, so finding them active later proves that Show opened
        // them and not an earlier row. The name is not reset: the rows ask for it on, on, off,
        // off, on, so both changes are covered.
        part("Count").setActive(false);
        icon->node().setActive(false);
        // The 5 is the card's level. Each row's technique has level 1 as its last number, so 5
        // reaches it and the uses open.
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
        // Trying both starting states tells a count that is left alone from one that is switched
        // off: with only false, the two would look the same.
        part("Count").setActive(before);
        // Level 9 is above the card's 5, so the count's node is not touched, yet its text is still
        // written and must read the new 2 uses.
        icon->Show({SRV_Fire, 2, 9}, true, 5, false);
        EXPECT_EQ(part("Count").isActive(), before);
        EXPECT_EQ(label("Count").text(), "×2");
    }
}

// ShowForBag takes a whole technique and ShowManualForBag a type with a count, and both must end
// in the same two texts.
TEST_F(TechniqueIcons, APrizeIconNamesTheActionOnALineAboveTheTechnique) {
    ASSERT_TRUE(icon);
    for (const auto& [technique, action] :
         {std::pair{PlayerSkill{SRV_Fire, 2, 1}, "سرویس"}, {PlayerSkill{SPK_Fire, 0, 4}, "اسپک"}}) {
        // Hidden first, so that the check below proves ShowForBag opens the name by itself; unlike
        // Show, it has no argument for that.
        part("Name").setActive(false);
        icon->ShowForBag(technique);
        EXPECT_EQ(label("Count").text(), "×" + std::to_string(technique.Count));
        EXPECT_TRUE(part("Name").isActive());
        // The action is a plain C string here and must become a std::string before the line break
        // can be added to it.
        EXPECT_EQ(label("Name").text(), std::string(action) + "\n" + technique.GetAbitName());
    }
    // The 4 must come out as the count. The expected name is built from a technique with 1 use at
    // level 1, so only the type is taken to matter for it.
    icon->ShowManualForBag(SPK_Fire, 4);
    EXPECT_EQ(label("Count").text(), "×4");
    EXPECT_EQ(label("Name").text(), "اسپک\n" + PlayerSkill(SPK_Fire, 1, 1).GetAbitName());
}

// A tap on an icon explains its technique: name, description and picture, each empty for a technique without one.
TEST_F(TechniqueIcons, ATapExplainsTheTechniqueInAPopupThatItsCloseDestroys) {
    ASSERT_TRUE(icon);
    for (const PlayerSkillType type : {SRV_Fire, BLK_Awareness, CurveSrvDownSimple}) {
        const PlayerSkill technique{type, 2, 1};
        SCOPED_TRACE(nameOf(type));
        icon->Show(technique, true, 5, false);
        icon->Click();
        session.wait(0.5f);
        // Searched from the world's root, because the popup is not a part of the icon that opened
        // it.
        const Ref<SkillInf> popup = world().root().getInTree<SkillInf>();
        ASSERT_TRUE(popup);
        const auto text = [&](std::string_view name) { return popup->node().findNearest(name)->get<Label>()->text(); };
        EXPECT_EQ(text("inf"), technique.GetSkillInf());
        EXPECT_EQ(text("title"), technique.GetAbitName());
        // For the last type both sides are empty, so this line alone would not show that the case
        // without a picture was reached; the check after the loop does.
        EXPECT_EQ(popup->node().findNearest("Ico")->get<Image>()->picture(), ResourceCtrl::Get_SkillIco(nameOf(type)));
        popup->Close();
        // The popup is looked for one step after Close, not straight after it. It must be gone
        // before the next round, whose search from the root could otherwise find the old one.
        session.step();
        EXPECT_FALSE(world().root().getInTree<SkillInf>(Search::All));
    }
    // Keeps the last round meaningful: if this type were given a picture, the test would no longer
    // cover an empty one.
    EXPECT_FALSE(ResourceCtrl::Get_SkillIco(nameOf(CurveSrvDownSimple))) << "a technique without a picture";
}

// The sheet of a player on offer: the card on the bench, its post, six bars of its abilities out of 99 with three
// more to come, its techniques with their names, and the next level with its price, which no caller shows.
TEST_F(TechniqueIcons, TheAbilitySheetShowsTheCardItsPostAllSixBarsItsTechniquesAndTheNextLevelsPrice) {
    struct Row {
        PlayerPost post;
        CardType type;
        int level;
    };
    for (const Row& row : {Row{PlayerPost::L, CardType::Regular, 1}, Row{PlayerPost::S, CardType::SuperStar, 4},
                           Row{PlayerPost::OH, CardType::Professional, 12}}) {
        SCOPED_TRACE(nameOf(row.post));
        // The type, level and techniques are changed below, so the work is done on a copy and not
        // on the table's card.
        const PlayerPtr card = cardTable().GetOnePlayerWithPost("", "", {}, row.post, false)->copy();
        std::tie(card->Type, card->level) = std::pair(row.type, row.level);
        // Runs after the type and level are set and before the sheet opens, so the sheet and the
        // expected abilities are both read from the same recalculated card.
        card->ReCalc();
        // One technique has no uses and the other has level 20, above the three cards' levels of
        // 1, 4 and 12. Both must still get an icon, in this order.
        card->MySkill = {{SPK_Fire, 0, 1}, {SRV_Fire, 3, 20}};
        openAbilitySheet(*card);
        session.wait(0.5f);
        const Ref<ShowPlayerAbit> sheet = world().root().getInTree<ShowPlayerAbit>();
        ASSERT_TRUE(sheet);
        const Node& root = sheet->node();

        const Card_Player& shown = *root.getInTree<Card_Player>(Search::All);
        // Compared by id, since the sheet need not hold the same object as the test.
        EXPECT_EQ(shown.MyPlayer->id, card->id);
        EXPECT_EQ(shown.MyType, CardKind::None);
        EXPECT_TRUE(shown.InBench);
        EXPECT_EQ(root.findNearest("post")->get<Label>()->text(), localized(nameOf(row.post)));

        const Abilities now = abilitiesOf(*card);
        const std::array labels = {"سرویس", "دریافت", "پاس", "اسپک", "دفاع", "سرعت"};
        const auto bars = root.findNearest("AbityRoot")->getAllInTree<AbityBar>(Search::All);
        // An assertion and not an expectation, because the loop below indexes six bars and would
        // read past the end of a shorter list.
        ASSERT_EQ(bars.size(), 6u);
        for (int k = 0; k < 6; ++k) {
            const Node& bar = bars[k]->node();
            EXPECT_TRUE(bar.isActiveInTree()) << "no bar is left out by post";
            EXPECT_EQ(bar.findNearest("txt")->get<Label>()->text(), labels[k]);
            EXPECT_EQ(bar.findNearest("value")->get<Label>()->text(), std::to_string(now[k]));
            // An ability of 66 fills the first bar to 66 / 99, about 0.667, and the second to 69 /
            // 99, about 0.697, so the second shows beyond the first by the gain.
            EXPECT_NEAR(bar.findNearest("fill1")->get<Slider>()->fraction(), now[k] / 99.f, 1e-3);
            EXPECT_NEAR(bar.findNearest("fill2")->get<Slider>()->fraction(), (now[k] + 3) / 99.f, 1e-3);
            EXPECT_FALSE(bar.findNearest("upvalue")->isActiveInTree()) << "the gain is not shown";
            EXPECT_EQ(bar.findNearest("upvalue")->get<Label>()->text(), "+3");
        }
        const auto icons = root.findNearest("SkilRoot")->getAllInTree<PlayerSkillShow>(Search::All);
        ASSERT_EQ(icons.size(), 2u);
        EXPECT_EQ(icons[0]->Myskil.Type, SPK_Fire);
        EXPECT_EQ(icons[1]->Myskil.Type, SRV_Fire);
        for (const auto& icon : icons) EXPECT_TRUE(icon->node().findNearest("Name")->isActiveInTree());
        // A free icon would read "∞" here, as in the first test, so "×0" proves that the sheet
        // passes the techniques as not free.
        EXPECT_EQ(icons[0]->node().findNearest("Count")->get<Label>()->text(), "×0") << "not free";

        EXPECT_FALSE(root.findNearest("Nextleveldata")->isActive());
        EXPECT_EQ(root.findNearest("leveltxt")->get<Label>()->text(), "سطح " + std::to_string(row.level + 1));
        // The price is looked up for the level after the card's own and for its type: the card of
        // level 12 needs the Professional entry for level 13.
        const int price = LocalDataCtrl::ins->cardLevelUpCtrl.GetLevel(row.level + 1, row.type)->LevelUp_Cost;
        EXPECT_EQ(root.findNearest("cointxt")->get<Label>()->text(), ExtensionMethods::grouped(price));
        sheet->Close();
        session.step();
        EXPECT_FALSE(world().root().getInTree<ShowPlayerAbit>(Search::All));
    }
}

}  // namespace
}  // namespace pertasa
