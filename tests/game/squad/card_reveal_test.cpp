// The reveal of a new star card: what shows when, over about eight and a half seconds.

#include "game/squad/card_reveal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/render/camera.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;

/// A user past the first wins, settled on the home view.
class CardReveal : public testing::Test {
protected:
    CardReveal() {
        harness::given(session, Json::object({{"wins", 5}, {"cards", 8}}));
        session.wait(1);
    }

    harness::Session session;
};

TEST_F(CardReveal, ShowsTheFlagThenTheCardThenLeaves) {
    const PlayerPtr star = cardTable().GetOnePlayerWith("IRI", "", {}, true);
    ASSERT_EQ(star->Type, CardType::SuperStar);
    Connector::ins->ShowNewPlayersVisual({star});
    const auto shows = [](std::string_view name) {
        const auto reveal = world().root().getInTree<OpenNewCard>();
        if (!reveal) return false;
        const Ref<Node> part = reveal->node().findNearest(name);
        return part && part->isActiveInTree();
    };
    // Half a second of black, then the set-up and its cover in and out: 1.5 s. The flag comes 0.9 s into its stage
    // and leaves 2.1 s later; the card comes 1.2 s into its stage and stays until the cover has faded, 2.5 s on.
    const struct {
        float at;
        bool revealing, flag, card;
    } rows[] = {
        {2.1f, true, false, false}, {3.0f, true, true, false}, {4.2f, true, true, false},   {5.3f, true, false, false},
        {6.2f, true, false, true},  {7.8f, true, false, true}, {8.9f, false, false, false},
    };
    float now = 0;
    for (const auto& row : rows) {
        session.wait(row.at - now);
        now = row.at;
        EXPECT_EQ(static_cast<bool>(world().root().getInTree<OpenNewCard>()), row.revealing) << row.at;
        EXPECT_EQ(shows("ImgCountry"), row.flag) << row.at;
        EXPECT_EQ(shows("card"), row.card) << row.at;
    }
    EXPECT_TRUE(input().pointersEnabled);
}

TEST_F(CardReveal, WritesTheCardsNameShownLevelAndPostAndTakesTheFrameOfItsShownLevel) {
    const PlayerPtr star = cardTable().GetOnePlayerWith("IRI", "", {}, true);
    Connector::ins->ShowNewPlayersVisual({star});
    session.wait(6.2f);
    const auto reveal = world().root().getInTree<OpenNewCard>();
    ASSERT_TRUE(reveal);
    const auto text = [&](std::string_view name) { return reveal->node().findNearest(name)->get<Label>()->text(); };
    EXPECT_EQ(text("TxtName"), star->fr_name);
    EXPECT_EQ(text("TxtLevel"), std::to_string(star->Showlevel()));
    EXPECT_EQ(text("TxtPost"), nameOf(star->post));
    // The legendary frame of the shown level, which has frames from 0 to 6.
    const Picture* frame = reveal->node().findNearest("card")->get<Image>()->picture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->name, "cards/L_" + std::to_string(std::clamp(star->Showlevel(), 0, 6)));
}

/// The name that the running reveal shows, or empty when none runs.
std::string revealed() {
    const auto reveal = world().root().getInTree<OpenNewCard>();
    return reveal ? reveal->node().findNearest("TxtName")->get<Label>()->text() : "";
}

// Only the super-stars of a list are revealed, in its order, each 0.01 s after the one before it has ended, which is
// the next frame; every camera but the reveal's own is off meanwhile.
TEST_F(CardReveal, RevealsTheStarsOfAListOneAfterAnotherWithTheOtherCamerasOff) {
    Camera& other = world().root().addChild("OtherCamera").add<Camera>();
    Camera& own = world().root().addChild("MyVisualCamera").add<Camera>();
    Camera& off = world().root().addChild("OffCamera").add<Camera>();
    off.setEnabled(false);
    PlayerList cards;
    PlayerMainData::Ids ids;
    for (const CardType type : {CardType::SuperStar, CardType::Regular, CardType::SuperStar, CardType::SuperStar}) {
        cards.push_back(cardTable().GetOnePlayerWith("", "", ids, type));
        ids.push_back(cards.back()->id);
    }
    Connector::ins->ShowNewPlayersVisual(cards);
    std::vector<std::string> names;
    std::vector<int> gaps;
    int frames = 0, gap = 0;
    bool othersOff = true;
    int looked = 0;
    while (frames++ < 40 * 30) {
        session.step();
        const std::string name = revealed();
        if (name.empty()) {
            ++gap;
            continue;
        }
        if (names.empty() || names.back() != name) {
            names.push_back(name);
            gaps.push_back(gap);
        }
        gap = 0;
        if (world().root().getInTree<OpenNewCard>()->node().findNearest("ImgCountry")->isActiveInTree()) {
            othersOff = othersOff && !other.isEnabled() && own.isEnabled();
            ++looked;
        }
    }
    EXPECT_EQ(names, (std::vector{cards[0]->fr_name, cards[2]->fr_name, cards[3]->fr_name}));
    ASSERT_EQ(gaps.size(), 3u);
    // Between two reveals: the frame in which the first ended, then the next frame for the 0.01 s, then the load that
    // the first reveal also took.
    EXPECT_EQ(gaps[1], gaps[0] + 2);
    EXPECT_EQ(gaps[2], gaps[0] + 2);
    EXPECT_TRUE(othersOff);
    EXPECT_GT(looked, 0);
    EXPECT_TRUE(other.isEnabled()) << "on again at the end";
    EXPECT_FALSE(off.isEnabled()) << "one that was off stays off";
    EXPECT_TRUE(input().pointersEnabled);
}

// A card's frame is that of its shown level held to 0 ... 6, the level itself is written as it is; a card without a
// portrait shows the no-player picture and one of an unknown nation no flag.
TEST_F(CardReveal, HoldsTheFrameToLevels0To6AndStandsInForAMissingFace) {
    const PlayerPtr star = cardTable().GetOnePlayerWith("IRI", "", {}, true);
    struct Row {
        CardType type;
        int level;
        bool ownFace;
        const char* frame;
        int shown;
    };
    for (const Row& row :
         {Row{CardType::SuperStar, 3, true, "cards/L_6", 7}, Row{CardType::SuperStar, 9, true, "cards/L_6", 13},
          Row{CardType::SuperStar, -5, false, "cards/L_0", -1}, Row{CardType::Regular, -1, true, "cards/N-0", -1},
          Row{CardType::Professional, -3, false, "cards/R_0", -1},
          Row{CardType::Professional, 1, true, "cards/R_3", 3}}) {
        SCOPED_TRACE(row.frame + std::string(" ") + std::to_string(row.level));
        // The table's own card, or a retired one of an id without a portrait.
        PlayerPtr card = star;
        if (!row.ownFace) {
            card = star->copy();
            std::tie(card->id, card->nation) = std::pair("NOFACE" + std::to_string(row.level), "XYZ");
            cardTable().DeletedPlayerList.push_back(card);
        }
        std::tie(card->Type, card->level) = std::pair(row.type, row.level);
        menu().OpenNewCardVisual(card->id);
        session.wait(6.2f);
        const auto reveal = world().root().getInTree<OpenNewCard>();
        ASSERT_TRUE(reveal);
        const auto picture = [&](std::string_view name) {
            const Picture* shown = reveal->node().findNearest(name)->get<Image>()->picture();
            return shown ? shown->name : "";
        };
        EXPECT_EQ(picture("card"), row.frame);
        EXPECT_EQ(reveal->node().findNearest("TxtLevel")->get<Label>()->text(), std::to_string(row.shown));
        EXPECT_EQ(picture("ImgPlayer"), row.ownFace ? "portraits/" + star->id : "cards/no-portrait");
        if (!row.ownFace) {
            EXPECT_EQ(picture("ImgCountry"), "");
        }
        session.wait(3);
        ASSERT_FALSE(world().root().getInTree<OpenNewCard>());
    }
}

}  // namespace
}  // namespace pertasa
