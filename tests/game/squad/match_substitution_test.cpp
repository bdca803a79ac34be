// Substitutions in a match: the refusals and their notes, and the stamina refill's price and failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/staged_match.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/rally/team_handler.h"
#include "game/squad/arrange.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;
using testing::Contains;

// Plays the user's side in a staged match and checks that a refused substitution, or a stamina
// refill that is refused or fails, leaves the team, the gems and the stamina as they were. The
// fixture stages the match with the user away, gives the away side a point and opens the
// substitution editor, so a test starts with the editor ready. The tests then change the side's
// cards or the purse directly, act through the editor, and read the result from the notes on
// screen, the team data and the recorded calls. The accessors look the editor and its cards up
// anew at each call, so they still hold after the editor is initialised again.
class MatchSubstitution : public testing::Test {
protected:
    void SetUp() override {
        harness::given(session, Json::object({{"wins", 8}, {"gem", 10}}));
        harness::stageMatch(session, {.wins = -1, .type = MatchType::National, .userAtHome = false});
        match().TakePoint(TeamName::AwayTeam);
        session.wait(2.5f);
        side().ContunioSrvTotal = 0;
        matchScreen().GoSub();
        session.step();
    }
    static Team_handler& side() { return *match().AwayTeam; }
    static Arrange& editor() { return *matchScreen().arng; }
    // The id must belong to a card that the editor holds, because the search result is
    // dereferenced without a test for the end.
    static Card_Player& cardOf(const std::string& id) {
        const auto cards = editor().node().getAllInTree<Card_Player>();
        return **std::ranges::find(cards, id, [](auto& card) { return card->MyPlayer->id; });
    }
    static Card_Player& slot(std::string_view name) {
        return *editor().node().findNearest(name)->getInTree<Card_Player>(Search::All);
    }
    // A refused swap leaves the change mode on, so the button is pressed only when the mode is
    // off. The second refusal row starts in that state.
    void swap(Card_Player& first, Card_Player& second) {
        editor().SelectPlayer(first);
        if (!editor().isSelChange) editor().BtnisSelChange();
        editor().SelectPlayer(second);
        session.tap("swap");
        session.step();
    }
    // The list is new, but its pointers lead to the side's own cards: a post or an injury set
    // through it is what the editor sees after its next InitInGame.
    static PlayerList bench() {
        return PlayerList(side().TeamData.players.begin() + arange::kSize, side().TeamData.players.end());
    }

    harness::Session session;
};

TEST_F(MatchSubstitution, RefusalsAreToldInTheNoteAndKeepTheChangeMode) {
    const PlayerList seated = bench();
    // The first bench card that is no libero is made one, so the row does not depend on where the
    // given squad keeps its own libero.
    PlayerPtr libero = *std::ranges::find_if(seated, [](auto& card) { return card->post != PlayerPost::L; });
    libero->post = PlayerPost::L;
    // It has to be another card than the new libero, or one card would break two rules and the
    // note could come from either.
    PlayerPtr injured = *std::ranges::find_if(seated, [&](auto& card) { return card != libero; });
    injured->Injury = injury(InjureLevel::Medium, serverNow(), serverNow() + 3600);
    // The post and the injury were written straight into the cards, so the editor is initialised
    // again before any swap relies on them.
    editor().InitInGame();
    session.step();
    const std::string onCourt = side().MyTeam.TeamPlayer.at(2)->card().id;
    // Each row: the two cards, and the note.
    const std::vector<std::tuple<std::string, std::string, std::string>> rows = {
        {"OUT", libero->id, "بازیکن لیبرو نمیتواند در این پست بازی کند"},
        {injured->id, onCourt, "بازیکن مصدوم را نمیشود تعویض کرد"},
    };
    for (const auto& [first, second, note] : rows) {
        // Two ids joined into one string stand for the line-up. Index 6 is the place of the slot
        // OUT, which the first row tries to fill.
        const std::string lineUp = side().TeamData.players.at(6)->id + side().TeamData.players.at(2)->id;
        // "OUT" names a slot and not a card id, so that row is looked up by slot.
        swap(first == "OUT" ? slot("OUT") : cardOf(first), cardOf(second));
        EXPECT_THAT(session.textsOf("Msg"), Contains(note));
        EXPECT_TRUE(editor().isSelChange) << note;
        EXPECT_FALSE(editor().Player1) << note;
        EXPECT_EQ(side().TeamData.players.at(6)->id + side().TeamData.players.at(2)->id, lineUp) << note;
        // Just over the note's second. It also clears the note, so the next row can only find its
        // own.
        session.wait(1.1f);
        EXPECT_FALSE(session.find("Msg")) << "the note stays a second";
    }
}

TEST_F(MatchSubstitution, ARefillNeedsTheGemsAndAFailedOneTakesNone) {
    // A copy keeps the stamina from before the refill, for the comparison after the failed
    // request.
    const PlayerPtr tired = side().MyTeam.TeamPlayer.at(1)->card().copy();
    editor().SelectPlayer(cardOf(tired->id));
    session.wait(0.5f);
    const int price = cardOf(tired->id).CalcGemNeedForFillStamina();
    const std::size_t calls = session.wire().calls.size();
    // One gem short of the price: the refusal comes from the device alone, so the number of calls
    // must not grow.
    user().gem = price - 1;
    editor().BtnRefillEnergyChange();
    session.step();
    EXPECT_THAT(session.textsOf("Msg"), Contains("یاقوت شما کم است"));
    EXPECT_EQ(session.wire().calls.size(), calls);

    user().gem = 10;
    session.wire().state = harness::NetState::down;
    editor().BtnRefillEnergyChange();
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    // The wire records a call even while the network is down, so the failed request can be read
    // here. The payment travels as a negative gem amount: a price of 3 is sent as -3.
    const auto& sent = session.wire().calls.back();
    EXPECT_EQ(sent.function, "video_ads");
    EXPECT_EQ(sent.body["type"].asString(), "gem");
    EXPECT_EQ(sent.body["lastTpoffer"].asInt(), -price);
    EXPECT_EQ(user().gem, 10);
    EXPECT_EQ(cardOf(tired->id).MyPlayer->stamina.curStamina, tired->stamina.curStamina);
    // The box closes; its answer asks for nothing again.
    session.wire().state = harness::NetState::ok;
    // Counted with the network up again, so a repeat caused by closing the box would go out and
    // raise the number.
    const int asked = session.wire().callsOf("video_ads");
    ASSERT_TRUE(world().find("MessageBox")->findNearest("close")->isActive());
    session.tap("Okbtn");
    session.wait(2);
    EXPECT_EQ(session.wire().callsOf("video_ads"), asked);
}

}  // namespace
}  // namespace pertasa
