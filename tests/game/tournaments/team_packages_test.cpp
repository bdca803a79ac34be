// The national team's training and technique packages: how they are worded, checked, paid and applied.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/scene/world.h"
#include "game/frame/language.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/tournaments/injury_row.h"
#include "game/tournaments/national_tournament.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {
namespace {

using namespace tournaments;

// The fixture plays through the national tournament's entry screens, then swaps in its own
// training and technique packages, so each test starts at the team screen with known prices and
// balances. The tests drive the real interface by tapping and read back three things: the texts
// shown, the requests put on the wire and the live team and user data. The client and the backend
// account each hold a balance, and tests that change one normally set both, unless they want the
// server to refuse.
class TeamPackages : public testing::Test {
protected:
    // The order matters: the tournament must be entered and its opening windows closed before the
    // options are replaced, and MyTeam is opened last so that its tabs are built from the replaced
    // options.
    TeamPackages() {
        harness::given(session, Json::parse(R"({"wins": 8, "level": 5, "coin": 2000, "gem": 500, "eCash": 200})"));
        session.wait(1);
        if (session.find("PromoteBanner/box/close")) session.tap("PromoteBanner/box/close");
        tap("Down_Menu/Tournoment");
        tap("VNLCtrl/EnterBtn");
        tap("Okbtn");
        tap("\"برزیل\"");
        tap("Done");
        session.until("NationalTorView");
        tap("close");
        tap("ShowPrize/window/body/buttons/ok");
        session.wait(1);
        // Only "train" and "tec" are overwritten below, so the tournament's other options keep
        // their configured values.
        Json options = config().Configs["VNL_Opt"];
        // Each entry covers a wording case: no technique and no shield, both given, values high
        // enough to be shown as words, and a level of -1, which keeps the package off the tab.
        options.set("train", Json::parse(R"({
            "1": {"lvl": 5, "tec": 0, "cost": 30, "unit": "eCash"},
            "2": {"lvl": 11, "tec": 3, "injshield": 3, "cost": 1500, "unit": "Gem"},
            "3": {"lvl": 12, "tec": 1000, "injshield": 10, "cost": 0, "unit": "Coin"},
            "4": {"lvl": -1, "cost": 10, "unit": "Gem"}})"));
        // A count of -1 hides a technique package, as a level of -1 hides a training one. The
        // fourth is Free yet still has a cost to show.
        options.set("tec", Json::parse(R"({
            "1": {"count": 5, "cost": 20, "unit": "eCash"},
            "2": {"count": 1500, "cost": 2000, "unit": "Gem"},
            "3": {"count": -1, "cost": 20, "unit": "Gem"},
            "4": {"count": 1000, "cost": 40, "unit": "Free"}})"));
        config().Configs.set("VNL_Opt", options);
        tap("MyTeam");
    }
    // Waits for the target and then one second more before tapping. Where a second would change
    // the outcome, tests call session.tap directly instead.
    void tap(std::string_view target) {
        session.until(target);
        session.wait(1);
        session.tap(target);
    }
    NationalTorCtrl& league() { return *hub().VNLCtrl; }
    // Copies the levels in team order, so two snapshots can be compared card by card.
    std::vector<int> levels() {
        std::vector<int> found;
        for (const PlayerPtr& card : league().MyTeamData.players) found.push_back(card->level);
        return found;
    }
    // Gives the body of the latest request to that function, so callers first make sure that one
    // was sent.
    Json sent(std::string_view function) { return session.wire().lastBody(function); }

    harness::Session session;
};

TEST_F(TeamPackages, EachPackageIsWordedFromItsOptions) {
    // The node, the texts it shows, and texts that it must not show.
    struct Row {
        const char* tab;
        const char* node;
        std::vector<std::string> shown, absent;
    };
    const Row rows[] = {
        {"\"تمرین\"", "Training1", {"+5", "30"}, {"بازی", "+0", "0 بازی "}},
        {"\"تمرین\"", "Training2", {"+11", "1,500", "+3", "3 بازی "}, {"MAX"}},
        {"\"تمرین\"", "Training3", {"MAX", "+", "تا فینال"}, {"0", "+1000", "10 بازی "}},
        {"\"تکنیک\"", "Techniques1", {"+5", "20"}, {}},
        {"\"تکنیک\"", "Techniques2", {"+1,500", "2,000"}, {}},
        {"\"تکنیک\"", "Techniques4", {"+1,000", "40"}, {}},
    };
    for (const Row& row : rows) {
        tap(row.tab);
        const auto texts = session.textsOf(row.node);
        // Contains compares whole texts, not parts of them: "+" is not met by "+1000", and the
        // absent "0" would not be tripped by "10". The trailing spaces in the expected texts
        // therefore count too.
        for (const std::string& text : row.shown) EXPECT_THAT(texts, testing::Contains(text)) << row.node;
        for (const std::string& text : row.absent)
            EXPECT_THAT(texts, testing::Not(testing::Contains(text))) << row.node;
    }
    // Each tab is opened again before looking, so a missing node means a hidden package and not
    // merely another tab in view.
    tap("\"تمرین\"");
    EXPECT_FALSE(session.find("Training4"));
    tap("\"تکنیک\"");
    EXPECT_FALSE(session.find("Techniques3"));
}

TEST_F(TeamPackages, APackageIsCheckedAgainstTheBalanceThenPaidByItsOwnCurrency) {
    const std::string network = localized("MSG_networkproblem");
    // The node, the balance, the server's answer (0 its own), the request, and the box that follows ("" for the
    // training's report).
    struct Row {
        const char* tab;
        const char* node;
        int eCash, gem;
        int status;
        const char* content;
        const char* request;  // nullptr: no request
        std::string box;
        int eCashAfter, gemAfter;
    };
    // The first two rows fail on the client's own check, 20 against 30 and 1000 against 1500, so
    // nothing is sent. The next two pass it but fail at the server and must leave the balance
    // alone. Gems are sent under costGem, 2500 - 2000 leaving 500, and a package costing 0 still
    // sends an empty request.
    const Row rows[] = {
        {"\"تمرین\"", "Training1", 20, 500, 0, "", nullptr, "پول رویداد شما کم است", 20, 500},
        {"\"تمرین\"", "Training2", 200, 1000, 0, "", nullptr, "یاقوت کم است", 200, 1000},
        {"\"تمرین\"", "Training1", 200, 500, 200, "need", R"({"cost":30})", "ارز کم است", 200, 500},
        {"\"تمرین\"", "Training1", 200, 500, 503, "", R"({"cost":30})", network, 200, 500},
        {"\"تکنیک\"", "Techniques2", 200, 2500, 0, "", R"({"costGem":2000})", "", 200, 500},
        {"\"تمرین\"", "Training3", 200, 500, 0, "", "{}", "", 200, 500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.node << " " << row.eCash << " " << row.gem << " " << row.status);
        // Client and account get the same balance, because the rows share one session and an
        // earlier purchase would otherwise carry over.
        user().eCash = row.eCash;
        user().gem = row.gem;
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [&](backend::Account& account) {
            account.profile.set("eCash", row.eCash).set("gem", row.gem);
        });
        session.wire().calls.clear();
        // Replaces the answer to Consume_eCash alone; other calls pass untouched. It holds a
        // reference to the row, so it is removed before the next row starts.
        session.wire().tamper = [&row](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function != "Consume_eCash" || !row.status) return;
            status = row.status;
            content = row.content;
        };
        tap(row.tab);
        tap(std::string(row.node) + "/Buy");
        // The question comes before the balance check, so it is expected even in the rows that
        // cannot pay.
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains("آیا مایل به خرید هستید؟"));
        tap("btnYes");
        session.wait(2);
        const bool called =
            std::ranges::count(session.wire().calls, "Consume_eCash", &harness::Wire::Call::function) > 0;
        EXPECT_EQ(called, row.request != nullptr);
        if (row.request) {
            EXPECT_EQ(sent("Consume_eCash").dump(), row.request);
        }
        if (!row.box.empty()) {
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(row.box));
            session.tap(session.find("close") ? "close" : "Okbtn");
        } else {
            session.wait(3);
        }
        session.wait(3);
        EXPECT_EQ(std::pair(user().eCash, user().gem), std::pair(row.eCashAfter, row.gemAfter));
        session.wire().tamper = nullptr;
        // A successful training leaves its report open, and any box still showing would cover the
        // next row's taps.
        while (session.find("MessageBox")) {
            session.tap(session.find("Okbtn") ? "Okbtn" : "close");
            session.wait(2);
        }
        for (const char* prize : {"ShowPrize/window/body/buttons/ok"}) {
            if (session.find(prize)) session.tap(prize);
        }
        session.wait(1);
        // The purchase may have left the team screen, and the next row needs its tabs.
        if (!session.find(row.tab)) tap("MyTeam");
    }
}

TEST_F(TeamPackages, ATrainingRaisesEveryLevelUpToTheTopAndReportsIt) {
    const int top = static_cast<int>(LocalDataCtrl::ins->cardLevelUpCtrl.AllData.size());
    std::vector<int> before = levels(), expected;
    // Levels are capped at the number of entries in the level table: a card two below the top
    // gains 2, not 5.
    for (const int level : before) expected.push_back(std::clamp(level + 5, 0, top));
    const int shield = league().InjuryShid;
    tap("\"تمرین\"");
    tap("Training1/Buy");
    tap("btnYes");
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains("تمرین انجام شد و بازیکنان 5 سطح  بالاتر رفتند "));
    EXPECT_EQ(levels(), expected);
    EXPECT_EQ(league().InjuryShid, shield) << "this package has no shield";
    session.tap("Okbtn");
    session.wait(3);
    EXPECT_EQ(user().eCash, 170);

    // Twelve levels bring every card to the top; a shield of 10 games is counted like any other.
    tap("\"تمرین\"");
    tap("Training3/Buy");
    tap("btnYes");
    session.until("MessageBox");
    // The report names the package's 12 levels, even for a card that met the cap sooner.
    EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains("تمرین انجام شد و بازیکنان 12 سطح  بالاتر رفتند "));
    EXPECT_EQ(levels(), std::vector<int>(before.size(), top));
    // The shield runs from the later of its present end and the games already played. With 4 games
    // played, an old shield of 2 becomes 14 and one of 6 becomes 16.
    EXPECT_EQ(league().InjuryShid, std::max(shield, league().PlayCount) + 10);
    session.tap("Okbtn");
    session.wait(2);
    harness::agree(session);
}

TEST(Doctor, NamesEachCurrency) {
    using enum CurrencyType;
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // braced entries then convert to it.
    for (const auto& [currency, text] : {std::pair(None, "هیچ"),
                                         {Free, "رایگان"},
                                         {Gem, "الماس"},
                                         {Coin, "سکه"},
                                         {eCash, "پول رویداد"},
                                         {Energy, "انرژی"},
                                         {Rial, "تومان"}}) {
        EXPECT_EQ(TM_Injury::GetTextCurrency(currency), text) << nameOf(currency);
    }
}

TEST_F(TeamPackages, TheDoctorOffersAVideoBelowAnHourAndHealsForItsPrice) {
    const std::string network = localized("MSG_networkproblem");
    // Seconds of injury left, the event cash held, whether the request is lost or refused, the price, whether the
    // video is offered, and the box after the answer ("" for the heal's report).
    struct Row {
        int left, eCash;
        bool lost, refused;
        int price;
        bool video;
        std::string box;
    };
    // The prices fit one unit for each 420 seconds plus one: 3600 / 420 gives 8, so 9; 420 gives 2
    // and 419 gives 1. The video starts just below 3600, hence the pair 3600 and 3599.
    const Row rows[] = {
        {3600, 200, false, false, 9, false, ""},
        {3599, 200, false, false, 9, true, ""},
        {420, 1, false, false, 2, true, "پول رویداد شما کم است"},
        {419, 200, true, false, 1, true, network},
        {1, 200, false, true, 1, true, "ارز کم است"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.left);
        NationalTorCtrl& tour = league();
        player& patient = *tour.MyTeamData.players.at(0);
        user().eCash = row.eCash;
        // For a refusal the account holds one less than the price while the client still shows
        // enough, so the client's check passes and the server's does not.
        const int spare = row.refused ? row.price - 1 : row.eCash;
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                     [&](backend::Account& account) { account.profile.set("eCash", spare); });
        session.until("\"فیزیوتراپ\"");
        session.wait(1);
        // The time left as the tab draws the row.
        patient.Injury = injury(1, serverNow(), serverNow() + row.left);
        tour.SaveTeam();
        // Tapped directly, since the helper's extra second would turn 420 into 419 and 3600 into
        // 3599, changing the price or the video offer.
        session.tap("\"فیزیوتراپ\"");
        session.until("Heal");
        EXPECT_THAT(session.textsOf("Heal"), testing::Contains(std::to_string(row.price)));
        EXPECT_EQ(session.find("Patient/adsBtn").has_value(), row.video);
        // The clock and the video button exclude each other on a row.
        EXPECT_EQ(session.find("Patient/clock").has_value(), !row.video);
        session.wire().calls.clear();
        // Takes the network down as the payment leaves, so the client has asked but gets no
        // answer. It is undone below, before the box is awaited.
        session.wire().onSend = [&row, this](const harness::Wire::Call& call) {
            if (call.function == "Consume_eCash" && row.lost) session.wire().state = harness::NetState::down;
        };
        tap("Heal");
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains("آیا مایل به رفع مصدومیت فوری هستید؟"));
        tap("btnYes");
        session.wait(2);
        // The price drawn on the row is the one that counts. In the 420 row the helper's wait has
        // since passed, yet 1 is still too little for the drawn 2, so no request goes out.
        const bool asked = row.eCash >= row.price;
        EXPECT_EQ(std::ranges::count(session.wire().calls, "Consume_eCash", &harness::Wire::Call::function),
                  asked ? 1 : 0);
        if (asked) {
            EXPECT_EQ(sent("Consume_eCash").dump(), fmt::format(R"({{"cost":{}}})", row.price));
        }
        session.wire().onSend = nullptr;
        session.wire().state = harness::NetState::ok;
        session.until("MessageBox");
        const std::string box = row.box.empty() ? "مصدومیت  " + patient.fr_name + " برطرف شد" : row.box;
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(box));
        if (row.left > 60) {  // a shorter injury may have run out by now
            EXPECT_EQ(tour.MyTeamData.players.at(0)->Injury.isInjuty(), !row.box.empty());
        }
        session.tap(session.find("MessageBox/window/close") ? "MessageBox/window/close" : "Okbtn");
        session.wait(3);
        // Only a heal is paid for: 200 - 9 leaves 191, while a lost, refused or unaffordable one
        // costs nothing.
        EXPECT_EQ(user().eCash, row.box.empty() ? row.eCash - row.price : row.eCash);
        user().eCash = 200;
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                     [&](backend::Account& account) { account.profile.set("eCash", 200); });
        if (session.find("BackBtn") && !session.find("\"فیزیوتراپ\"")) tap("BackBtn");
    }
}

// The second injured player is there to catch a heal that lands on the wrong row once the first
// row is gone.
TEST_F(TeamPackages, AVideoHealsOnlyWhenWatchedAndOnlyARowThatStillShowsItsPlayer) {
    NationalTorCtrl& tour = league();
    player& first = *tour.MyTeamData.players.at(0);
    player& second = *tour.MyTeamData.players.at(1);
    session.until("\"فیزیوتراپ\"");
    session.wait(1);
    // Only the first is offered a video, being under an hour from its end.
    first.Injury = injury(1, serverNow(), serverNow() + 600);
    second.Injury = injury(1, serverNow(), serverNow() + 2 * 3600);
    tour.SaveTeam();
    // Reads both players anew at each call, through references to the live team.
    const auto injured = [&] { return std::pair(first.Injury.isInjuty(), second.Injury.isInjuty()); };

    // Closed before its end: nothing is healed.
    tap("\"فیزیوتراپ\"");
    tap("adsBtn");
    tap("AdvertPlacard/close");
    session.wait(3);
    EXPECT_EQ(injured(), std::pair(true, true));
    EXPECT_FALSE(session.find("MessageBox"));

    // Watched to its end after the list lost the remembered player's row: nobody is healed.
    tap("adsBtn");
    session.until("AdvertPlacard");
    // The row is removed while the video is still playing, so its end finds no row for the player
    // it was started for. The wait that follows lets it finish.
    world().find("Patient")->destroy();
    session.wait(8);
    EXPECT_TRUE(first.Injury.isInjuty());
    EXPECT_TRUE(second.Injury.isInjuty());
    EXPECT_FALSE(session.find("MessageBox")) << testing::PrintToString(session.textsOf("MessageBox"));
}

}  // namespace
}  // namespace pertasa
