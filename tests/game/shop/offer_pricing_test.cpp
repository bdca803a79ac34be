/*
 * Checks the offers that the offer system makes on the device: their prices, amounts, levels, end
 * times and what happens when one cannot be made. A test sets configuration values first and then
 * has the offers made anew, since the values are read while offers are made. Expected prices are
 * worked out here a second time from the same configuration and the drawn card. As the draw
 * varies, the pricing tests repeat several rounds and check ranges where the exact value is not
 * fixed.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/core/key_value_store.h"
#include "game/menu/menu_access.h"
#include "game/records/card_table.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/records/server_data.h"
#include "game/shop/offer_system.h"

namespace pertasa {
namespace {

using namespace menus;

// The offers that the device makes up, priced from the configuration and the cards they are for.
class OfferPricing : public testing::Test {
protected:
    OfferPricing() { harness::given(session, Json::parse(R"({"wins": 6, "level": 2, "coin": 5000, "gem": 500})")); }

    // Replaces one configuration value in memory. Offers already made keep their price, so
    // makeOffersAnew has to follow.
    static void configure(std::string_view key, std::string_view json) { config().Configs.set(key, Json::parse(json)); }
    // The stored list must go first, because Init would otherwise take up the offers saved there.
    static void makeOffersAnew() {
        store().erase("AllLocalOffer");
        offerSystem().Init();
    }
    // Returns copies in the order of AllOfer. The tests rely on that order: the first card offer
    // costs gems and the second coins, and player offer 1 comes before player offer 2.
    static std::vector<LocalOfferNode> offersOf(LocalOfferType type) {
        std::vector<LocalOfferNode> found;
        for (const auto& offer : offerSystem().AllOfer) {
            if (offer.Type == type) found.push_back(offer);
        }
        return found;
    }

    harness::Session session;
};

// One card's price by how near it brings the player to the next level.
int cardPrice(int base, int need, int card) {
    // The limits are cut to whole cards. For a need of 20 they are 4, 12 and 16, so with a base of
    // 50 the cards numbered 3, 4, 12 and 16 cost 50, 51, 53 and 56, the fractions being dropped.
    const int t20 = static_cast<int>(static_cast<float>(need) * 0.2f);
    const int t60 = static_cast<int>(static_cast<float>(need) * 0.6f);
    const int t80 = static_cast<int>(static_cast<float>(need) * 0.8f);
    const float b = static_cast<float>(base);
    if (card < t20) return base;
    if (card < t60) return static_cast<int>(b * 1.03f);
    if (card < t80) return static_cast<int>(b * 1.07f);
    return static_cast<int>(b * 1.13f);
}

// Runs once with full configuration lists and once with empty ones, and works out each offer's
// cost card by card.
TEST_F(OfferPricing, ACardOfferCostsItsCardsByTheirDistanceToTheNextLevelForTwelveHours) {
    struct Row {
        const char* gemCost;
        const char* step;
        const char* coinFactor;
        // The base of a card of level L, the step, and the coins per gem.
        int (*base)(int level);
        int step_, factor;
    };
    // The lists are read from level 0 on, so a card of level 2 has base 300. In the second row the
    // base of 5 is too small for the rises to show: even 5 times 1.13 is cut back to 5.
    const Row rows[] = {
        {"[100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300]",
         "[3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3]", "4", [](int level) { return 100 * (level + 1); }, 3, 4},
        // No entry at any level: base 5 and step 1; a factor of -1 is the usual 9.
        {"[]", "[]", "-1", [](int) { return 5; }, 1, 9},
    };
    for (const Row& row : rows) {
        configure("CardGemCost", row.gemCost);
        configure("OfferCardStep", row.step);
        configure("CoinOfferFactor", row.coinFactor);
        // The card and the amount are drawn, so several rounds are made to meet different cases.
        for (int round = 0; round < 8; ++round) {
            makeOffersAnew();
            const auto cards = offersOf(LocalOfferType::Card);
            ASSERT_EQ(cards.size(), 2u) << row.gemCost;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                const LocalOfferNode& offer = cards[i];
                EXPECT_EQ(offer.Sku, i == 0 ? OfferSku::Gem : OfferSku::Coin);
                EXPECT_EQ(offer.StartTime, serverNow());
                // 43200 seconds are twelve hours.
                EXPECT_EQ(offer.Endtime, offer.StartTime + 43200);
                EXPECT_FALSE(offer.UseAds);
                EXPECT_FALSE(offer.Buyed);
                const PlayerPtr card = user().MyTeam.findPlayer(offer.playerId());
                ASSERT_TRUE(card) << offer.playerId();
                const int amount = offer.Data["Amount"].asInt();
                // Between two and four steps: 6 to 12 cards with a step of 3, and 2 to 4 with a
                // step of 1.
                EXPECT_GE(amount, 2 * row.step_);
                EXPECT_LE(amount, 4 * row.step_);
                // The cards needed are those of the next level, hence level + 1.
                const auto next = LocalDataCtrl::ins->cardLevelUpCtrl.GetLevel(card->level + 1, card->Type);
                ASSERT_TRUE(next);
                const int need = next->cardsFor(card->Type);
                int price = 0;
                // Each card is priced as if those before it were already held, so one offer can
                // cross a limit. With a base of 50, a need of 20 and 3 cards held, two cards cost
                // 50 + 51 = 101.
                for (int n = card->Card; n < card->Card + amount; ++n)
                    price += cardPrice(row.base(card->level), need, n);
                // The coin price is the finished gem sum times the factor, not a sum of converted
                // cards: 101 gems become 404 coins at a factor of 4.
                EXPECT_EQ(offer.Cost, price * (i == 0 ? 1 : row.factor))
                    << row.gemCost << " level " << card->level << " held " << card->Card << " amount " << amount
                    << " need " << need;
            }
        }
    }
}

TEST_F(OfferPricing, APlayerOfferIsOneStrongAndOneWeakerCardPricedFromItsBaseLessItsGrade) {
    // Both lists start at level 1, so level 3 gives 3000 here and 3500 for a SuperStar. The
    // difference of 500 shows which list was used.
    configure("OfferPlayer_Bace_Other", "[1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000]");
    configure("OfferPlayer_Bace_SuperStart", "[1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500, 9500]");
    // A lifetime of -1 falls back to 86400 seconds, one day.
    for (const auto& [lifetime, seconds] : {std::pair("3600", 3600), {"-1", 86400}}) {
        configure("OfferPlayer_time", lifetime);
        for (int round = 0; round < 12; ++round) {
            makeOffersAnew();
            const auto players = offersOf(LocalOfferType::BuyPlayer);
            ASSERT_EQ(players.size(), 2u);
            const int avg = user().MyTeam.AVGPlayerLevel();
            int firstLevel = 0;
            for (const LocalOfferNode& offer : players) {
                const int index = offer.Data["Index"].asInt();
                const int level = offer.Data["Level"].asInt();
                SCOPED_TRACE(testing::Message() << "index " << index << " level " << level << " avg " << avg);
                // The first offer is known by its address in the list, so the loop has to go by
                // reference.
                EXPECT_EQ(index, &offer == &players.front() ? 1 : 2);
                EXPECT_EQ(offer.Sku, OfferSku::Gem);
                EXPECT_EQ(offer.StartTime, serverNow());
                EXPECT_EQ(offer.Endtime, offer.StartTime + seconds);
                EXPECT_EQ(offer.Data["Discount"].asInt(), 0);
                EXPECT_FALSE(user().MyTeam.PlayerInMyTeam(offer.playerId()));
                const PlayerPtr card = cardTable().FindPlayer(offer.playerId());
                ASSERT_TRUE(card);
                if (index == 1) {
                    firstLevel = level;
                    EXPECT_EQ(card->Type, CardType::SuperStar);
                    EXPECT_EQ(card->nation, "IRI");
                    // The team's average raises the lower bound within 3 to 9: an average of 2
                    // gives 3, 7 gives 7 and 12 gives 9.
                    EXPECT_GE(level, std::max(3, std::min(avg, 9)));
                    EXPECT_LE(level, 9);
                } else {
                    EXPECT_NE(card->Type, CardType::Regular);
                    // The second offer balances the first. After a first level of 8 it lies
                    // between 3 and 5; after a first level of 6 it lies between 6 and 9.
                    // firstLevel is set only because offer 1 is visited first.
                    const bool weaker = firstLevel > 6;
                    EXPECT_GE(level, weaker ? std::max(3, std::min(avg, 5)) : std::max(6, std::min(avg, 9)));
                    EXPECT_LE(level, weaker ? 5 : 9);
                }
                // Starts at level 3, the lowest level offered, so level 3 reads the first entry
                // and level 9 the last.
                const int technic[] = {3, 3, 4, 4, 5, 5, 6};
                EXPECT_EQ(offer.Data["Technic"].asInt(), technic[level - 3]);
                // Each grade below 5 takes three percent off. A SuperStar of level 4 has base
                // 4500; at type_level 3 it loses 270 and comes to 4230.
                const int base = (card->Type == CardType::SuperStar ? 500 : 0) + 1000 * level;
                const int less = base - static_cast<int>(static_cast<float>(base) * 0.03f *
                                                         static_cast<float>(5 - card->type_level));
                // The cost may lie up to two percent above the reduced price, so 4230 allows 4230
                // to 4314.
                EXPECT_GE(offer.Cost, less);
                EXPECT_LE(offer.Cost, static_cast<int>(static_cast<float>(less) * 1.02f));
            }
            EXPECT_NE(players[0].playerId(), players[1].playerId());
        }
    }
}

// A re-roll normally takes over the end time of the offer it replaces. With no card offer to
// replace, the new ones end at 0.
TEST_F(OfferPricing, TheCardReRollWithNoCardOfferMakesTwoThatTheNextPassRemoves) {
    makeOffersAnew();
    std::erase_if(offerSystem().AllOfer, [](const auto& offer) { return offer.Type == LocalOfferType::Card; });
    offerSystem().ChangeDirectCards();
    const auto cards = offersOf(LocalOfferType::Card);
    ASSERT_EQ(cards.size(), 2u);
    for (const auto& offer : cards) {
        EXPECT_EQ(offer.Endtime, 0);
        EXPECT_TRUE(offer.UseAds);
    }
    // An end time of 0 is long past, so this pass drops both offers.
    offerSystem().DeleteEndTimeOffer();
    EXPECT_TRUE(offersOf(LocalOfferType::Card).empty());
}

// The level of a second offer depends on what the first one was. With that forgotten, the re-roll
// must take the strong range and a SuperStar.
TEST_F(OfferPricing, ASecondPlayerOfferReRolledBeforeAnyFirstOneIsAStrongStar) {
    for (int round = 0; round < 6; ++round) {
        makeOffersAnew();
        session.restart();  // the offers stay; what the first offer was is forgotten
        harness::waitForMenu(session);
        const auto before = offersOf(LocalOfferType::BuyPlayer);
        ASSERT_EQ(before.size(), 2u);
        offerSystem().ChangeBuyOffer(2);
        const auto after = offersOf(LocalOfferType::BuyPlayer);
        ASSERT_EQ(after.size(), 2u);
        const LocalOfferNode& second = after.at(1);
        EXPECT_EQ(second.Data["Index"].asInt(), 2);
        // A re-roll changes the card but not the time left, and marks the offer with UseAds.
        EXPECT_EQ(second.Endtime, before.at(1).Endtime);
        EXPECT_TRUE(second.UseAds);
        const PlayerPtr card = cardTable().FindPlayer(second.playerId());
        ASSERT_TRUE(card);
        EXPECT_EQ(card->Type, CardType::SuperStar);
        const int level = second.Data["Level"].asInt();
        // The lower bound is 6 unless the team's average is higher: 4 gives 6, 8 gives 8.
        EXPECT_GE(level, std::max(6, std::min(user().MyTeam.AVGPlayerLevel(), 9)));
        EXPECT_LE(level, 9);
        EXPECT_EQ(after.at(0).playerId(), before.at(0).playerId()) << "the first offer stays";
    }
}

// Goes through the cases in one session, each building on the state the one before leaves, so the
// team and the configuration are put back in between.
TEST_F(OfferPricing, WhatCannotBeReadOrMadeIsLeftOutAndTheRestGoesOn) {
    // Counts the saved offers, so that the list in memory and the stored one can be checked apart.
    const auto storedOffers = [] { return Json::parse(store().getString("AllLocalOffer")).size(); };
    // A missing or "null" list reads as none; too few wins make none.
    configure("Promot_OfferShop", "100");
    // The account has 6 wins against the 100 configured, so Init makes nothing and has to save an
    // empty list in both cases.
    for (const bool missing : {true, false}) {
        if (missing) {
            store().erase("AllLocalOffer");
        } else {
            store().setString("AllLocalOffer", "null");
        }
        offerSystem().Init();
        EXPECT_TRUE(offerSystem().AllOfer.empty()) << missing;
        EXPECT_EQ(storedOffers(), 0u) << missing;
    }

    // The limit now equals the account's 6 wins, which is enough for offers to be made.
    configure("Promot_OfferShop", "6");
    // A card offer whose drawn player has left the team is not made; the list is saved all the same.
    makeOffersAnew();
    const std::vector<LocalOfferNode> made = offerSystem().AllOfer;
    const auto team = user().MyTeam.players;
    user().MyTeam.players.clear();
    // Erased so that the count below can only come from a save made by NewOfferCard itself.
    store().erase("AllLocalOffer");
    offerSystem().NewOfferCard(1, OfferSystem::kUsualEnd);
    EXPECT_EQ(offerSystem().AllOfer.size(), made.size());
    EXPECT_EQ(storedOffers(), made.size());

    // With an empty team the pass only drops what is over.
    LocalOfferNode over = made.front();
    // An end time equal to the present already counts as over.
    over.Endtime = serverNow();
    std::vector<Json> kept = {over.ToJson(), made.back().ToJson()};
    store().setString("AllLocalOffer", Json::array({kept[0], kept[1]}).dump());
    offerSystem().Init();
    ASSERT_EQ(offerSystem().AllOfer.size(), 1u);
    // The offer that stays must come through reading and saving without a change to its text.
    EXPECT_EQ(offerSystem().AllOfer.front().ToJson().dump(), kept[1].dump());
    EXPECT_EQ(store().getString("AllLocalOffer"), Json::array({kept[1]}).dump());
    user().MyTeam.players = team;

    // When the team owns every star, player offer 1 finds no card and is not made; the pass goes on.
    for (const PlayerPtr& card : cardTable().BacePlayerList) {
        // Stars already in the team are passed over, so none is added twice. The loop runs over
        // the card table, so adding to the team does not disturb it.
        if (card->Type == CardType::SuperStar && !user().MyTeam.findPlayer(card->id)) {
            user().MyTeam.players.push_back(card);
        }
    }
    makeOffersAnew();
    EXPECT_EQ(offersOf(LocalOfferType::Card).size(), 2u);
    // The loop does not demand that offer 2 exists, only that a player offer that was made is
    // number 2 and is not for a card already owned.
    for (const LocalOfferNode& offer : offersOf(LocalOfferType::BuyPlayer)) {
        EXPECT_EQ(offer.Data["Index"].asInt(), 2);
        EXPECT_FALSE(user().MyTeam.findPlayer(offer.playerId()));
    }
    user().MyTeam.players = team;
}

}  // namespace
}  // namespace pertasa
