// The line-up editor and its comparison window: which swaps are taken, what is stored, and what is told.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/squad/abilities.h"
#include "game/squad/arrange.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;
using testing::Contains;

/// Where a card stands: a slot by its name, or the bench by its place there.
struct Place {
    std::string slot;
    int bench = -1;
};

class LineUp : public testing::Test {
protected:
    void start() {
        harness::given(session, Json::object({{"wins", 5}, {"coin", 500}, {"cards", 12}}));
        session.wait(1);
    }
    void open() {
        menu().GoArrange();
        session.wait(1);
    }
    static Arrange& editor() { return *menu().Arrang; }
    /// The card of the open editor at that place.
    Card_Player& at(const Place& place) {
        if (place.bench < 0) return *editor().node().findNearest(place.slot)->getInTree<Card_Player>(Search::All);
        return *editor().node().findNearest("BechRoot")->getAllInTree<Card_Player>().at(place.bench);
    }
    static std::string idAt(int teamIndex) { return user().MyTeam.players.at(teamIndex)->id; }
    /// Selects the two cards as the user does, which opens their comparison window.
    void compare(const Place& first, const Place& second) {
        editor().SelectPlayer(at(first));
        session.wait(0.5f);
        editor().BtnisSelChange();
        editor().SelectPlayer(at(second));
        session.until("swap");
        session.wait(0.5f);
    }
    /// The same, and gives the comparison window's swap.
    void swap(const Place& first, const Place& second) {
        compare(first, second);
        session.tap("swap");
        session.wait(2);
    }
    const harness::Wire::Call* lastCall(std::string_view function) {
        for (auto call = session.wire().calls.rbegin(); call != session.wire().calls.rend(); ++call) {
            if (call->function == function) return &*call;
        }
        return nullptr;
    }
    std::size_t callsOf(std::string_view function) {
        return std::ranges::count(session.wire().calls, function, &harness::Wire::Call::function);
    }

    harness::Session session;
};

TEST_F(LineUp, ASwapIsStoredInTheKeysOrderAndTheRatingMovesOnlyWithThePower) {
    start();
    // Each row: the two places, the team indexes whose players end in the keys s, lh, ch, rh, oh, l, auotl, and
    // whether the rating is sent again.
    const struct {
        Place first, second;
        std::array<int, 7> stored;
        bool rated;
    } rows[] = {
        {{"S"}, {"WH1"}, {1, 3, 2, 0, 4, 5, 6}, false},
        {{"", 0}, {"", 1}, {0, 3, 2, 1, 4, 5, 6}, false},
        {{"WH2"}, {"", 0}, {0, 7, 2, 1, 4, 5, 6}, true},
    };
    for (const auto& row : rows) {
        for (int index = 0; index < std::ssize(user().MyTeam.players); ++index) {
            player& card = *user().MyTeam.players.at(index);
            card.post = index == 5 ? PlayerPost::L : PlayerPost::WH;
            card.level = index == 7 ? 9 : 1;
            card.ReCalc();
        }
        std::vector<std::string> ids;
        for (int index = 0; index < std::ssize(user().MyTeam.players); ++index) ids.push_back(idAt(index));
        open();
        const std::size_t rated = callsOf("UpdateMMR");
        swap(row.first, row.second);
        const auto* stored = lastCall("SetArrange");
        ASSERT_TRUE(stored);
        std::vector<std::string> keys, values;
        for (const auto& [key, value] : stored->body["arange"].members()) {
            keys.push_back(key);
            values.push_back(value.asString());
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"s", "lh", "ch", "rh", "oh", "l", "auotl"}));
        std::vector<std::string> wanted;
        for (int index : row.stored) wanted.push_back(ids.at(index));
        EXPECT_EQ(values, wanted) << row.first.slot << row.first.bench;
        EXPECT_EQ(callsOf("UpdateMMR") > rated, row.rated) << row.first.slot << row.first.bench;
        // Every later screen takes the team in the line-up's order.
        for (const auto& [index, key] :
             {std::pair{0, "s"}, {1, "rh"}, {2, "ch"}, {3, "lh"}, {4, "oh"}, {5, "l"}, {6, "auotl"}}) {
            EXPECT_EQ(idAt(index), stored->body["arange"][key].asString()) << key;
        }
        session.wait(1);
    }
}

TEST_F(LineUp, ALiberoMovesOnlyToItsSlotOrTheBench) {
    start();
    for (int index = 0; index < std::ssize(user().MyTeam.players); ++index) {
        user().MyTeam.players.at(index)->post = index == 5 || index == 8 ? PlayerPost::L : PlayerPost::OH;
    }
    // Each row: the two places and whether the swap is taken.
    const std::vector<std::tuple<Place, Place, bool>> rows = {
        {{"OUT"}, {"L"}, false},   // the libero would go to the seventh's place
        {{"L"}, {"S"}, false},     // the libero tapped first would go to the setter's
        {{"L"}, {"", 1}, true},    // a libero of the bench takes the slot L
        {{"", 1}, {"L"}, true},    // back again
        {{"", 0}, {"", 2}, true},  // two of the bench
    };
    for (const auto& [first, second, taken] : rows) {
        open();
        const std::string before = user().MyArrange.tojson().dump();
        const std::size_t stored = callsOf("SetArrange");
        swap(first, second);
        if (taken) {
            EXPECT_EQ(callsOf("SetArrange"), stored + 1) << first.slot << "/" << second.slot;
        } else {
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), Contains("بازیکن لیبرو نمیتواند در این پست بازی کند"));
            session.tap("Okbtn");
            session.wait(0.5f);
            EXPECT_TRUE(session.find("swap")) << "the comparison stays open";
            EXPECT_TRUE(editor().isSelChange);
            EXPECT_EQ(callsOf("SetArrange"), stored);
            EXPECT_EQ(user().MyArrange.tojson().dump(), before);
            session.tap("cancel");
            session.wait(1);
            EXPECT_FALSE(editor().isSelChange);
        }
    }
}

TEST_F(LineUp, TheChosenCardTellsItsNation) {
    start();
    open();
    editor().SelectPlayer(at({"MB"}));
    session.wait(0.5f);
    EXPECT_THAT(session.textsOf("actions"), Contains("ملیت: " + localized(user().MyTeam.players.at(2)->nation)));
}

TEST_F(LineUp, TheComparisonShowsBothCardsSixAbilitiesPostsAndWhoStarts) {
    start();
    for (const auto& card : user().MyTeam.players) card->post = PlayerPost::L;
    user().MyTeam.players.at(0)->post = PlayerPost::S;
    open();
    compare({"S"}, {"", 0});
    const player& first = *at({"S"}).MyPlayer;
    const player& second = *at({"", 0}).MyPlayer;
    for (const auto& [side, card, starts] : {std::tuple{"P1", &first, true}, {"P2", &second, false}}) {
        std::vector<std::string> numbers;
        for (const std::string& text : session.textsOf(std::string(side) + "/bars")) {
            if (!text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
                numbers.push_back(text);
            }
        }
        std::vector<std::string> wanted;
        for (const int value : {card->service, card->resive, card->pass, card->spack, card->block, card->speed}) {
            wanted.push_back(std::to_string(value));
        }
        EXPECT_EQ(numbers, wanted) << side << ": all six, whatever the post";
        EXPECT_THAT(session.textsOf(side), Contains(localized(nameOf(card->post)))) << side;
        EXPECT_EQ(std::ranges::count(session.textsOf(side), "در ترکیب اصلی"), starts ? 1 : 0) << side;
    }
    session.tap("cancel");
    session.wait(1);
    EXPECT_FALSE(editor().isSelChange);
    EXPECT_FALSE(editor().Player1);
}

// Each row writes its ability and fills its bar to it out of 99: a top star's 99 fills it, a card without a post
// leaves it empty.
TEST_F(LineUp, TheComparisonsBarsFillToTheAbilityOutOf99) {
    start();
    PlayerPtr& top = user().MyTeam.players.at(0);
    std::tie(top->Type, top->level, top->post) = std::tuple(CardType::SuperStar, player::kTopLevel, PlayerPost::OH);
    user().MyTeam.players.at(7)->post = PlayerPost::none;
    open();
    compare({"S"}, {"", 0});
    for (const char* side : {"P1", "P2"}) {
        SCOPED_TRACE(side);
        const auto rows = world().root().findNearest(std::string(side) + "/bars")->getAllInTree<AbityBar>();
        ASSERT_EQ(rows.size(), 6u);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const std::string value = rows[k]->node().findNearest("value")->get<Label>()->text();
            const float fill = rows[k]->node().findNearest("fill1")->get<Slider>()->fraction();
            EXPECT_FLOAT_EQ(fill, std::stof(value) / 99) << k;
            if (side == std::string("P2")) {
                EXPECT_EQ(value, "0") << k;
            }
        }
        if (side == std::string("P1")) {
            EXPECT_EQ(rows[0]->node().findNearest("value")->get<Label>()->text(), "99");
        }
    }
}

TEST_F(LineUp, TheComparisonMarksFreeOnlyTheTechniquesOfTheFreeAction) {
    using enum PlayerSkillType;
    start();
    // The setter's serve techniques are free, everyone else's spike techniques.
    const int later = static_cast<int>(serverNow()) + 3600;
    for (const PlayerPtr& card : user().MyTeam.players) {
        card->MySkill = {{SRV_Fire, 3, 1}, {SPK_Fire, 2, 1}};
        card->level = std::max(card->level, 1);
        card->freeTec = card == user().MyTeam.players.front() ? FreeTec(later, 0) : FreeTec(0, later);
    }
    open();
    compare({"S"}, {"", 0});
    // The icons' uses only: the card itself has a mark of its own.
    const auto uses = [&](const char* side) {
        std::vector<std::string> shown;
        for (const std::string& text : session.textsOf(std::string(side) + "/techniques")) {
            if (text == "∞" || text.starts_with("×")) shown.push_back(text);
        }
        return shown;
    };
    EXPECT_EQ(uses("P1"), (std::vector<std::string>{"∞", "×2"}));
    EXPECT_EQ(uses("P2"), (std::vector<std::string>{"×3", "∞"}));
    session.tap("cancel");
    session.wait(1);
}

}  // namespace
}  // namespace pertasa
