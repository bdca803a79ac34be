// The national tournament's entry window: its rows and squad lists, the balance check, and the server's answer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/key_value_store.h"
#include "engine/ui/label.h"
#include "game/frame/language.h"
#include "game/menu/menu_access.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/shop/shop_menu.h"
#include "game/tournaments/national_tournament.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using namespace tournaments;

// Each test starts an account with a chosen price and balances, walks to the entry window, and
// then compares what the window shows with what was sent to the server.
class NationalEntry : public testing::Test {
protected:
    /// Brazil at this price; every other team at the default one.
    void start(int firstEntry, const char* unit, int price, const char* balances) {
        harness::given(session, Json::parse(balances));
        // The options are edited as a copy and then given to both the client and the server, so
        // that the two agree on the price.
        Json options = config().Configs["VNL_Opt"];
        // Doubled braces are fmt's escape for single ones: 250 and Gem give {"BRZ": {"c": 250,
        // "unit": "Gem"}}.
        options.set("enterCost", Json::parse(fmt::format(R"({{"BRZ": {{"c": {}, "unit": "{}"}}}})", price, unit)));
        config().Configs.set("VNL_Opt", options);
        session.server().configure("VNL_Opt", options);
        // -1 marks an account that has not entered yet, 0 one that has. The server's profile gets
        // the same value below, or the two sides would differ on whether the entry is free.
        user().userMetaData.VNLPlay = firstEntry ? -1 : 0;
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [&](backend::Account& account) {
            account.profile.edit("MetaData").set("VNLPlay", user().userMetaData.VNLPlay);
        });
        session.wait(1);
        // The banner doesn't come up on every start, and it is closed only when found.
        if (session.find("PromoteBanner/box/close")) session.tap("PromoteBanner/box/close");
        tap("Down_Menu/Tournoment");
        // Drops the calls made on the way here, so that sent and callsOf tell only of the entry.
        // Tests that start several times on one session depend on it.
        session.wire().calls.clear();
        tap("VNLCtrl/EnterBtn");
        session.wait(1);
    }
    void tap(std::string_view target) {
        session.until(target);
        session.wait(1);
        session.tap(target);
    }
    Json sent(std::string_view function) { return session.wire().lastBody(function); }
    int callsOf(std::string_view function) { return session.wire().callsOf(function); }
    // Walks the whole subtree and counts the active labels whose text is exactly this one; a label
    // that merely contains it doesn't count.
    static int countTexts(const Node& node, std::string_view text) {
        int count = 0;
        if (const auto label = node.get<Label>(); label && node.isActiveInTree() && label->text() == text) ++count;
        for (const Ref<Node>& child : node.children()) count += countTexts(*child, text);
        return count;
    }
    bool shopShows() const { return Connector::ins->shopMenu->node().isActiveInTree(); }

    harness::Session session;
};

TEST_F(NationalEntry, AFirstEntryIsFreeForEveryTeamAndSaysSo) {
    // A price is set all the same, to show that the first entry overrides it.
    start(true, "Gem", 250, R"({"wins": 8, "level": 5, "coin": 2000, "gem": 500, "eCash": 200})");
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains("اولین ورود به تورنومنت ملی رایگان است"));
    EXPECT_FALSE(session.find("MessageBox/window/close")) << "no close button";
    session.tap("Okbtn");
    session.wait(1);
    // Every row, scrolled into view or not, before a team is chosen.
    const Node& window = *session.find("CreateNationalTor")->node;
    // One label for each team. This is counted before a team is chosen, while only the rows show
    // the word. ssize keeps the comparison signed.
    EXPECT_EQ(countTexts(window, "رایگان"), std::ssize(LocalDataCtrl::ins->localTeam.AllTeam));
    EXPECT_EQ(countTexts(window, "250"), 0);

    tap("\"برزیل\"");
    // The result is used without a check, so the table has to hold BRZ.
    const Local_teamdata& brazil =
        *std::ranges::find(LocalDataCtrl::ins->localTeam.AllTeam, "BRZ", &Local_teamdata::teamid);
    std::string first, second;
    for (std::size_t i = 0; i < brazil.players.size() && i <= 12; ++i) {
        // Players 0 to 6 go to the first list and 7 to 12 to the second; later ones are not
        // listed.
        std::string& list = i <= 6 ? first : second;
        list += brazil.players[i]->fr_name;
        // A break follows each name but the last of its list. With nine players, numbers 6 and 8
        // get none.
        if (i != 6 && i != 12 && i + 1 < brazil.players.size()) list += " \n";
    }
    EXPECT_THAT(session.textsOf("CreateNationalTor"), testing::Contains(first));
    if (!second.empty()) {
        EXPECT_THAT(session.textsOf("CreateNationalTor"), testing::Contains(second));
    }
    tap("Done");
    session.wait(2);
    // The request is sent for a free entry too, with zero in each currency.
    EXPECT_EQ(sent("StartNationaltour").dump(), R"({"eCash":0,"Gem":0,"Coin":0})");
    EXPECT_EQ(user().gem, 500);
}

TEST_F(NationalEntry, AShortBalanceAsksBeforeAnyRequestAndLeadsToItsOwnTab) {
    const std::string more = "\n" + localized("BuyingMonitization");
    struct Row {
        const char* unit;
        int price;
        const char* balances;
        std::string box, shown;
    };
    // In each row the balance is one short of the price, 249 against 250 for gems, while the other
    // currencies are left well filled. The box therefore has to name the currency of the price.
    const Row rows[] = {
        {"Gem", 250, R"({"wins": 8, "level": 5, "coin": 2000, "gem": 249, "eCash": 200})", "یاقوت شما کم است", "250"},
        {"Coin", 2001, R"({"wins": 8, "level": 5, "coin": 2000, "gem": 500, "eCash": 200})", "سکه شما کم است", "2,001"},
        {"eCash", 201, R"({"wins": 8, "level": 5, "coin": 2000, "gem": 500, "eCash": 200})", "پول رویداد شما کم است",
         "201"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unit);
        start(false, row.unit, row.price, row.balances);
        tap("\"برزیل\"");
        EXPECT_THAT(session.textsOf("CreateNationalTor"), testing::Contains(row.shown));
        tap("Done");
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(row.box + more));
        // The client compares the balance itself, so nothing has been sent when the box opens.
        EXPECT_EQ(callsOf("StartNationaltour"), 0);
        tap("btnYes");
        session.wait(2);
        // string_view makes this a comparison of characters; two const char* would compare
        // addresses. Event money has its own window under the main menu, while gems and coins lead
        // to the shop.
        if (std::string_view(row.unit) == "eCash") {
            EXPECT_TRUE(menus::home()._ShopMenuWin->node().isActiveInTree());
        } else {
            EXPECT_TRUE(shopShows());
        }
        EXPECT_FALSE(hub().node().isActiveInTree());
    }
}

TEST_F(NationalEntry, APriceInAnUnknownUnitShowsItsAmountAndCannotBeConfirmed) {
    // Each balance is far above 50, so it can't be a lack of money that stops the entry.
    start(false, "Tp", 50, R"({"wins": 8, "level": 5, "coin": 2000, "gem": 500, "eCash": 200})");
    tap("\"برزیل\"");
    EXPECT_THAT(session.textsOf("CreateNationalTor"), testing::Contains("50"));
    tap("Done");
    session.wait(2);
    // Done leaves everything as it was: no request, no box, and the window still open.
    EXPECT_EQ(callsOf("StartNationaltour"), 0);
    EXPECT_FALSE(session.find("MessageBox"));
    EXPECT_TRUE(session.find("CreateNationalTor"));
    EXPECT_EQ(user().eCash, 200);
}

TEST_F(NationalEntry, TheServersRefusalAsksAgainAndItsAcceptanceDrawsTheTournament) {
    const std::string more = "\n" + localized("BuyingMonitization");
    for (const auto& [reply, box] : {std::pair<std::string, std::string>("NeedCoin", "سکه شما کم است"),
                                     {"NeedeCash", "پول رویداد شما کم است"},
                                     {"NeedGem", "یاقوت شما کم است"},
                                     {"", ""}}) {
        SCOPED_TRACE(reply);
        // 500 gems cover the price of 250, so the client's own check passes and the answer is left
        // to the server.
        start(false, "Gem", 250, R"({"wins": 8, "level": 5, "coin": 2000, "gem": 500, "eCash": 200})");
        // Replaces the answer to this one function. A refusal arrives with status 200 and a bare
        // word as its body, so the client has to tell it by the text and not by the status. An
        // empty reply leaves the server's real answer in place.
        session.wire().tamper = [reply](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function != "StartNationaltour" || reply.empty()) return;
            status = 200;
            content = reply;
        };
        tap("\"برزیل\"");
        tap("Done");
        session.wait(2);
        // The price travels in the field of its own currency, the other two stay zero.
        EXPECT_EQ(sent("StartNationaltour").dump(), R"({"eCash":0,"Gem":250,"Coin":0})");
        NationalTorCtrl& league = *hub().VNLCtrl;
        if (!box.empty()) {
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(box + more));
            // A refused entry must leave no tournament behind.
            EXPECT_FALSE(league.isStartTour());
            tap("btnYes");
            session.wait(2);
            if (reply == "NeedeCash") {
                EXPECT_TRUE(menus::home()._ShopMenuWin->node().isActiveInTree());
            } else {
                EXPECT_TRUE(shopShows()) << "the gem tab, for coins too";
            }
        } else {
            session.until("NationalTorView");
            EXPECT_TRUE(league.isStartTour());
            EXPECT_EQ(std::tuple(league.CurLevel, league.PlayCount, league.InjuryShid), std::tuple(1, 0, 0));
            EXPECT_EQ(league.Myteam, "BRZ");
            // An accepted entry also stores a line-up on the device, under the team's code.
            EXPECT_TRUE(store().has("ARNG-BRZ"));
            session.wait(3);
            // 500 less the price of 250, paid once.
            EXPECT_EQ(user().gem, 250);
        }
        // The session is shared by all rows, so the hook is taken off before the next start.
        session.wire().tamper = nullptr;
    }
}

}  // namespace
}  // namespace pertasa
