// The agents' window: what a search costs and lasts, how it is kept, and what the window asks and says.

#include "game/squad/agents.h"

#include <ranges>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/core/key_value_store.h"
#include "game/records/remote_config.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;
using testing::Contains;

// Searches are kept as JSON text under the store key SelPlayerAgent. The tests erase or write that
// text to reach a given state and then call Init for a card, so the window works from the entry
// they prepared.
class Agents : public testing::Test {
protected:
    // Has to run first in each test: it sets the number of cards in the squad, which the index
    // helpers depend on, and opens the part of the menu that holds the window.
    void start(int cards, int gems = 100) {
        harness::given(session, Json::object({{"wins", 5}, {"coin", 500}, {"gem", gems}, {"cards", cards}}));
        menu().GoTo_MyPlayer();
        session.wait(2);
    }
    static SelPlayerAgent& agents() { return *world().root().getInTree<SelPlayerAgent>(Search::All); }
    // The index is a position in the squad, not an id, so it names another card once one before it
    // or at it has left.
    static std::string idOf(int index) { return user().MyTeam.players.at(index)->id; }
    /// A card that is not one of the line-up's seven.
    static int benchCard() {
        // Gives the lowest position whose card is outside the line-up: if positions 0 to 6 are all
        // in it, the result is 7. The squad must hold such a card, or the index runs past the end
        // and at() throws.
        int card = 0;
        while (std::ranges::count(user().MyArrange.ids(), idOf(card))) ++card;
        return card;
    }
    // Waits for a box before reading it, so it also serves as a plain wait when the texts are not
    // needed.
    std::vector<std::string> message() {
        session.until("MessageBox");
        return session.textsOf("MessageBox");
    }
    // The question boxes come with two sets of button names, and either may be showing. A no falls
    // back to Okbtn, so answer(false) also dismisses a box that only informs.
    void answer(bool yes) {
        session.tap(yes ? (session.find("btnYes") ? "btnYes" : "btnReverce_Yes")
                        : (session.find("btnNo")           ? "btnNo"
                           : session.find("btnReverce_No") ? "btnReverce_No"
                                                           : "Okbtn"));
        session.wait(0.5f);
    }
    // Searches from the newest call back, so the list need not be cleared first. The pointer leads
    // into the recorded calls and should be used before the session runs on; it is null when no
    // call matches.
    const harness::Wire::Call* lastCall(std::string_view function) {
        for (const auto& call : session.wire().calls | std::views::reverse) {
            if (call.function == function) return &call;
        }
        return nullptr;
    }

    harness::Session session;
};

TEST_F(Agents, ASearchForGemsIsPricedByRarityAndLastsHalfAnHour) {
    start(17, 100);
    for (const auto& [type, price] :
         {std::pair{CardType::Regular, 2}, {CardType::Professional, 3}, {CardType::SuperStar, 5}}) {
        const int card = benchCard();
        // benchCard gives the same card in each pass, so its type is changed in place to go
        // through the three prices.
        user().MyTeam.players.at(card)->Type = type;
        // Without this the search from the pass before would still be running for the same card,
        // and a new one would be refused.
        store().erase("SelPlayerAgent");
        agents().Init(idOf(card));
        session.wait(0.3f);
        EXPECT_THAT(session.textsOf("selPlayerAgent"), Contains(testing::HasSubstr(std::to_string(price))))
            << nameOf(type);
        const int gems = user().gem;
        agents().FindProfisional();
        session.wait(2);
        const auto* paid = lastCall("video_ads");
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->body["type"].asString(), "gem");
        // The price is sent as a negative change of gems: a SuperStar search sends -5. Over the
        // three passes a balance of 100 goes to 98, 95 and 90.
        EXPECT_EQ(paid->body["lastTpoffer"].asInt(), -price) << nameOf(type);
        EXPECT_EQ(paid->body["id"].asString(), user().id);
        EXPECT_EQ(user().gem, gems - price) << nameOf(type);
        const auto search = agents().GetPlayerOffer(idOf(card));
        ASSERT_TRUE(search);
        // Half an hour is 1800 seconds. The margin of 3 covers the two seconds waited since the
        // search began.
        EXPECT_NEAR(search->EndUnix, serverNow() + 1800, 3);
    }
}

TEST_F(Agents, AFreeSearchLastsThreeHoursAndIsKeptInItsStoredForm) {
    start(17);
    const int card = benchCard();
    agents().Init(idOf(card));
    // Taken just before the search starts, and no session time is waited in between, so the end
    // can be checked to within a second of now + 10800.
    const int now = serverNow();
    agents().StartFind();
    const Json stored = Json::parse(store().getString("SelPlayerAgent"));
    // An assertion, because the next line reads entry 0.
    ASSERT_EQ(stored.size(), 1u);
    const Json& search = stored[0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : search.members()) keys.push_back(key);
    // Compares names, number and order at once. The window reads this same text back, so a renamed
    // field would no longer match searches already stored.
    EXPECT_EQ(keys, (std::vector<std::string>{"playerId", "EndUnix", "All_offer"}));
    EXPECT_EQ(search["playerId"].asString(), idOf(card));
    EXPECT_NEAR(search["EndUnix"].asInt(), now + 10800, 1);
    // A free search may find no club, so an empty list is as valid as one offer. The offer's own
    // fields can be checked only when there is one.
    ASSERT_LE(search["All_offer"].size(), 1u);
    if (search["All_offer"].size() == 1) {
        std::vector<std::string> offerKeys;
        for (const auto& [key, value] : search["All_offer"][0].members()) offerKeys.push_back(key);
        EXPECT_EQ(offerKeys, (std::vector<std::string>{"OfferCost", "OfferTeam"}));
    }
}

TEST_F(Agents, AnOfferIsWithinATenthOfTheListsPriceAtTheCardsLevelBetweenOneAndTwelve) {
    // At the prices tested above, six tries in each of the four rows cost at most 12 + 12 + 18 +
    // 30 = 72 gems, so the balance cannot run out.
    start(17, 5000);
    const int card = benchCard();
    // A reference to the squad's own card, so the types and levels set below are the ones the
    // window sees.
    player& sold = *user().MyTeam.players.at(card);
    // Paid searches find a club 95 times in 100; enough of them find some.
    for (const auto& [type, level, list, entry] : {std::tuple{CardType::Regular, 15, "sellPlayerValue_common", 11},
                                                   {CardType::Regular, 0, "sellPlayerValue_common", 0},
                                                   {CardType::Professional, 3, "sellPlayerValue_star", 2},
                                                   {CardType::SuperStar, 12, "sellPlayerValue_legend", 11}}) {
        sold.Type = type;
        sold.level = level;
        // The entry is the card's level less one, held between 0 and 11: level 0 reads entry 0,
        // level 3 reads entry 2, and levels 12 and 15 both read entry 11.
        const int base = config().FindConfig_intList(list).at(entry);
        int offers = 0;
        // Stops at three offers or six tries. With a 5 in 100 chance of no club, six misses in a
        // row happen about once in 64 million rows.
        for (int attempt = 0; attempt < 6 && offers < 3; ++attempt) {
            store().erase("SelPlayerAgent");
            agents().Init(idOf(card));
            agents().FindProfisional();
            session.wait(1.5f);
            const auto search = agents().GetPlayerOffer(idOf(card));
            ASSERT_TRUE(search) << list << " " << level;
            // A search without a club is a valid result and only uses up a try.
            if (search->All_offer.empty()) continue;
            ++offers;
            // Both bounds drop the fraction: a list price of 105 allows offers from 94 to 115.
            EXPECT_GE(search->All_offer[0].OfferCost, static_cast<int>(base * 0.9f)) << list << " " << level;
            EXPECT_LE(search->All_offer[0].OfferCost, static_cast<int>(base * 1.1f)) << list << " " << level;
        }
        EXPECT_GT(offers, 0);
    }
}

TEST_F(Agents, TheWindowsWarningsAndQuestionsReadAsWritten) {
    // One card is released for good during this test, so it starts with one more than the others
    // that use a bench card.
    start(18);
    const int card = benchCard();
    agents().Init(idOf(card));
    agents().StartFind();
    agents().Init(idOf(card));
    // The card's first search is still running, so this second start only brings the warning.
    agents().StartFind();
    EXPECT_THAT(message(), Contains("ایجنت ها در حال مزاکره برای این بازیکن هستند"));
    answer(false);

    agents().Cancel();
    EXPECT_THAT(message(), Contains("انصراف از فروش این بازیکن؟"));
    answer(true);
    // Confirming the cancel removes the stored search, which leaves the card free for the release
    // below.
    EXPECT_FALSE(agents().GetPlayerOffer(idOf(card)));

    agents().Init(idOf(card));
    agents().DeletePlayer();
    EXPECT_THAT(message(), Contains("حذف بازیکن هیچ درآمدی برای تیم شما ندارد"));
    // Copied before the answer, because the card then leaves the squad and the same index would
    // name a different one.
    const std::string released = idOf(card);
    answer(true);
    session.wait(1);
    const auto* sale = lastCall("SellPlayer");
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->body["playerId"].asString(), released);
    // A release goes through the same SellPlayer request as a sale, with a cost of 0.
    EXPECT_EQ(sale->body["cost"].asInt(), 0);
    EXPECT_THAT(message(), Contains("بازیکن از تیم شما خارج شد"));
    answer(false);

    // A card of the line-up is sold only after a question.
    const std::string starter(user().MyArrange.ids().at(0));
    // Written straight into the store as a search that ended a second ago, so an offer is ready to
    // accept without a wait or a lucky search.
    const Json offer = Json::object({{"OfferCost", 100}, {"OfferTeam", "ملوان"}});
    store().setString(
        "SelPlayerAgent",
        Json::array(
            {Json::object({{"playerId", starter}, {"EndUnix", serverNow() - 1}, {"All_offer", Json::array({offer})}})})
            .dump());
    agents().Init(starter);
    agents().SellPlayer();
    EXPECT_THAT(message(), Contains("این بازیکن در ترکیب اصلی شماست\nآیا مایل به فروش این بازیکن هستید؟"));
    answer(false);
    // Answering no leaves the starter in the squad.
    EXPECT_TRUE(user().MyTeam.PlayerInMyTeam(starter));
}

// A sale or release that fails keeps the card and its stored search; a search whose price list stops short of the
// card's level starts without a word, and a paid one has its gems spent by then.
TEST_F(Agents, AFailedSaleKeepsTheCardAndAShortPriceListStartsNothingSilently) {
    // The rows below keep pointers into this string, so it has to outlive them.
    const std::string network = localized("MSG_networkproblem");
    const struct {
        const char* name;
        bool down;
        /// Whether the card has an ended search with an offer of 100 coins.
        bool offered;
        // A pointer to the window's method, so that one loop can run sales, releases and both
        // kinds of search.
        void (SelPlayerAgent::*act)();
        /// The window's question comes first and is answered yes.
        bool asks;
        /// The box's text, or none.
        const char* text;
        const char* function;
        int gems;
    } rows[] = {
        {"a failed sale", true, true, &SelPlayerAgent::SellPlayer, false, network.c_str(), "SellPlayer", 0},
        {"a failed release", true, false, &SelPlayerAgent::DeletePlayer, true, network.c_str(), "SellPlayer", 0},
        {"a short list's free search", false, false, &SelPlayerAgent::StartFind, false, nullptr, "", 0},
        {"a short list's paid search", false, false, &SelPlayerAgent::FindProfisional, false, nullptr, "video_ads", 2},
    };
    start(17);
    // With two prices the last entry is 1, while a card of level 3 needs entry 2.
    config().Configs.set("sellPlayerValue_common", Json::parse("[100, 200]"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int card = benchCard();
        player& seller = *user().MyTeam.players.at(card);
        // Regular makes the window use the shortened common list; level 3 puts the card beyond its
        // end.
        std::tie(seller.Type, seller.level) = std::pair(CardType::Regular, 3);
        const std::string id = seller.id;
        store().setString(
            "SelPlayerAgent",
            row.offered
                ? Json::array(
                      {Json::object(
                          {{"playerId", id},
                           {"EndUnix", serverNow() - 1},
                           {"All_offer", Json::array({Json::object({{"OfferCost", 100}, {"OfferTeam", "ملوان"}})})}})})
                      .dump()
                : "[]");
        const std::string stored = store().getString("SelPlayerAgent");
        agents().Init(id);
        session.wait(0.3f);
        const int gems = user().gem, coins = user().coin;
        const std::size_t squad = user().MyTeam.players.size();
        // Counted beforehand and compared as a difference, because calls from earlier rows stay
        // recorded. A row with an empty name skips the count.
        const int sent = *row.function ? session.wire().callsOf(row.function) : 0;
        // The connection is cut only once the window is set up, and restored before the checks, so
        // the failure falls on the action alone.
        session.wire().state = row.down ? harness::NetState::down : harness::NetState::ok;
        (agents().*row.act)();
        if (row.asks) {
            // Called for its wait: the question must be showing before it can be answered.
            message();
            answer(true);
        }
        session.wait(2);
        session.wire().state = harness::NetState::ok;
        if (*row.function) {
            EXPECT_EQ(session.wire().callsOf(row.function), sent + 1);
        }
        // A box's node may be found while it is hidden, so what counts is whether it is active in
        // the tree.
        const Ref<Node> box = world().find("MessageBox");
        ASSERT_EQ(box && box->isActiveInTree(), row.text != nullptr);
        if (row.text) {
            EXPECT_THAT(session.textsOf("MessageBox"), Contains(row.text));
            answer(false);
        }
        EXPECT_TRUE(user().MyTeam.PlayerInMyTeam(id));
        EXPECT_EQ(user().MyTeam.players.size(), squad);
        EXPECT_EQ(user().coin, coins);
        // Only the paid search changes the balance, by the 2 gems of a Regular card, although it
        // ends without an offer.
        EXPECT_EQ(user().gem, gems - row.gems);
        if (row.down) {
            // Compared as text, so the ended search and its offer of 100 must survive a failed
            // sale unchanged and can be tried again.
            EXPECT_EQ(store().getString("SelPlayerAgent"), stored);
        } else {
            // The search fails at the drawn offer: any search kept holds no club.
            const auto search = agents().GetPlayerOffer(id);
            EXPECT_TRUE(!search || search->All_offer.empty());
        }
        agents().Close();
        session.step();
    }
}

TEST_F(Agents, ASquadOfTheLeastSizeSellsNothing) {
    start(8);
    const int least = Authorization::INS->server.MinForLevel(UlmoraBackEnd::Ins->CurrentUser.level);
    while (std::ssize(user().MyTeam.players) > least) user().MyTeam.players.pop_back();
    const std::string refusal =
        "تعداد بازیکن شما کمتر از حد مجاز است\nحداقل بازیکن در این سطح " + std::to_string(least);
    const std::size_t calls = session.wire().calls.size();
    for (void (SelPlayerAgent::*action)() :
         {&SelPlayerAgent::StartFind, &SelPlayerAgent::FindProfisional, &SelPlayerAgent::DeletePlayer}) {
        agents().Init(idOf(0));
        (agents().*action)();
        EXPECT_THAT(message(), Contains(refusal));
        answer(false);
    }
    // The refusals come from the client itself: none of the three actions sends a request.
    EXPECT_EQ(session.wire().calls.size(), calls);
    EXPECT_FALSE(agents().GetPlayerOffer(idOf(0)));
}

TEST_F(Agents, ASearchCountsAsRunningThroughItsLastSecondAndShowsItsResultWithinIt) {
    start(17);
    const auto searchOf = [](int card, int endsIn) {
        return Json::object(
            {{"playerId", idOf(card)}, {"EndUnix", serverNow() + endsIn}, {"All_offer", Json::array()}});
    };
    // Each row: when the three stored searches end, from now, and whether a fourth card may start one.
    for (const auto& [endsIn, refused] : {std::pair{0, true}, {-1, false}, {5, true}}) {
        // Positions 0, 1 and 2 hold the three searches, so position 3 is the fourth. An end of now
        // + 0 still counts as running and blocks it, while now - 1 has ended and lets it start.
        store().setString("SelPlayerAgent",
                          Json::array({searchOf(0, endsIn), searchOf(1, endsIn), searchOf(2, endsIn)}).dump());
        const int fourth = 3;
        agents().Init(idOf(fourth));
        agents().StartFind();
        if (refused) {
            EXPECT_THAT(message(), Contains("شما 3 تا درخواست در حال انجام دارید")) << endsIn;
            answer(false);
            EXPECT_FALSE(agents().GetPlayerOffer(idOf(fourth))) << endsIn;
        } else {
            EXPECT_TRUE(agents().GetPlayerOffer(idOf(fourth))) << endsIn;
        }
    }
    // A search that ends within the second shows its result at once; one a second later still counts down.
    for (const auto& [endsIn, result] : {std::pair{0, true}, {1, false}}) {
        store().setString("SelPlayerAgent", Json::array({searchOf(0, endsIn)}).dump());
        agents().Init(idOf(0));
        // A single step, not a wait, since waiting a second would also end the search that has one
        // second left.
        session.step();
        // The stored search has no offers, so its result is the noClub notice. An end equal to the
        // current second therefore counts as running for the limit of three and as finished for
        // the display.
        EXPECT_EQ(session.find("noClub").has_value(), result) << endsIn;
    }
}

}  // namespace
}  // namespace pertasa
