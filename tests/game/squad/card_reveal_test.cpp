// The reveal of a new star card: what shows when, over about eight and a half seconds.

#include "game/squad/card_reveal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/render/pictures.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;

TEST(CardReveal, ShowsTheFlagThenTheCardThenLeaves) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 5}, {"cards", 8}}));
    session.wait(1);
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

TEST(CardReveal, WritesTheCardsNameShownLevelAndPostAndTakesTheFrameOfItsShownLevel) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 5}, {"cards", 8}}));
    session.wait(1);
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

}  // namespace
}  // namespace pertasa
