// The inbox: the texts that it writes for leaderboard prizes, the prize by rank, and what it tells the server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/menu/menu_access.h"
#include "game/menu/message_system.h"
#include "game/server/authorization.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::Contains;
using testing::HasSubstr;

// Opens the inbox on messages planted in the account's profile, then selects, claims and deletes
// them through MessageSystem. Each step is checked on two sides: the texts and buttons on screen,
// and the body of the latest matching call recorded on the session's wire. A message's id is this
// number plus its place in the list, so a call can be matched to the message that caused it.
// Claiming and deleting act on the message selected before, so Selcet comes first.
constexpr int kSent = 1767873600;

class Inbox : public testing::Test {
protected:
    void start(const Json& messages) {
        harness::given(session, Json::object({{"wins", 6}, {"profile", Json::object({{"msg", messages}})}}));
        session.wait(1);
        inbox().Show();
        session.wait(0.5f);
    }
    static MessageSystem& inbox() { return *home().messageSystem; }
    // Leaves out the title and the text, so whatever the inbox shows for such a message it has
    // made from type and rank. Ranks count from 0.
    static Json prizeMessage(int id, std::string_view type, int rank) {
        return Json::object(
            {{"id", id}, {"type", type}, {"meta", Json::object({{"rank", rank}})}, {"seen", false}, {"used", false}});
    }
    // Searches from the newest call back, so earlier calls of the same function don't matter. The
    // result refers to the recorded call itself, and a function that was never called ends the
    // test with an exception.
    const harness::Wire::Call& lastCall(std::string_view function) {
        for (auto call = session.wire().calls.rbegin(); call != session.wire().calls.rend(); ++call) {
            if (call->function == function) return *call;
        }
        throw std::runtime_error("no call of " + std::string(function));
    }

    harness::Session session;
};

TEST_F(Inbox, APrizeMessageWithoutTextIsWrittenFromItsKindAndRankAndPaysItsPlacesCoins) {
    const std::vector<int>& day = Authorization::INS->server.TopDayLeaderBoardGift;
    start(Json::array({prizeMessage(kSent, "WinnerDay", 0), prizeMessage(kSent + 1, "WinnerWeak", 99),
                       prizeMessage(kSent + 2, "WinnerDay", -3),
                       Json::object({{"id", kSent + 3}, {"title", "خبر"}, {"txt", "متن خبر"}, {"type", "None"}})}));
    const std::vector<int>& dayList = Authorization::INS->server.TopDayLeaderBoardGift;
    const std::vector<int>& weekList = Authorization::INS->server.TopWeakLeaderBoardGift;
    // The rows below take front() and back() of these lists, which is undefined on an empty
    // vector.
    ASSERT_FALSE(dayList.empty());
    ASSERT_FALSE(weekList.empty());
    (void)day;
    // The place in the text is the rank plus one: rank 0 reads 1, rank 99 reads 100, and rank -3
    // reads -2.
    const auto body = [](int place, std::string_view board) {
        return "تبریک !!\nشما نفر " + std::to_string(place) + " رده بندی " + std::string(board) +
               " شده اید\n جایزه شما حاضره  \n با استفاده از دکمه دریافت جایزه، جایزه خودتون و دریافت کنید ";
    };
    // Rank 99 is paid the weekly list's last entry. Rank -3 is paid the daily list's first entry,
    // although its text still names place -2. The news message keeps its own title and text and
    // has no prize.
    const struct {
        std::string title, text, prize;
    } rows[] = {
        {"جایزه رده بندی روزانه", body(1, "روزانه"), ExtensionMethods::grouped(dayList.front())},
        {"جایزه رده بندی هفتگی", body(100, "هفتگی"), ExtensionMethods::grouped(weekList.back())},
        {"جایزه رده بندی روزانه", body(-2, "روزانه"), ExtensionMethods::grouped(dayList.front())},
        {"خبر", "متن خبر", ""},
    };
    for (int index = 0; index < 4; ++index) {
        inbox().Selcet(index);
        session.wait(0.5f);
        const auto& row = rows[index];
        EXPECT_THAT(session.textsOf("Root_Msg"), Contains(row.title)) << index;
        EXPECT_THAT(session.textsOf("Root_Msg"), Contains(row.text)) << index;
        // A missing PrizeCount counts as an empty text, which is what the news row expects.
        const auto count = session.find("PrizeCount");
        EXPECT_EQ(count ? count->text : "", row.prize) << index;
        EXPECT_THAT(session.textsOf("actionBtn"), Contains("دریافت جایزه")) << index;
        const auto& seen = lastCall("chengeMsgStatus");
        // One function reports both changes: selecting sends the id as "seen" with -1 as "use",
        // and claiming sends them the other way round.
        EXPECT_EQ(seen.body["seen"].asInt(), kSent + index);
        EXPECT_EQ(seen.body["use"].asInt(), -1);
    }
    EXPECT_THAT(session.textsOf("MessageRow"), Contains(HasSubstr("تاریخ:    ")));
}

TEST_F(Inbox, AClaimIsPaidOnceAndOnlyAClaimedMessageIsDeleted) {
    start(Json::array({prizeMessage(kSent, "WinnerWeak", 1)}));
    // The rank indexes the list directly, so rank 1 is paid the second entry.
    const int prize = Authorization::INS->server.TopWeakLeaderBoardGift.at(1);
    inbox().Selcet(0);
    session.wait(0.5f);
    EXPECT_FALSE(session.find("deletBtn"));
    EXPECT_FALSE(session.find("Used"));
    // Read before the claim, so that the balance can later be compared with this plus the prize.
    const int coins = user().coin;
    inbox().Action();
    session.wait(2);
    const auto& paid = lastCall("video_ads");
    EXPECT_EQ(paid.body["type"].asString(), "coin");
    EXPECT_EQ(paid.body["lastTpoffer"].asInt(), prize);
    EXPECT_EQ(paid.body["id"].asString(), user().id);
    const auto& used = lastCall("chengeMsgStatus");
    EXPECT_EQ(used.body["seen"].asInt(), -1);
    EXPECT_EQ(used.body["use"].asInt(), kSent);
    // The gift window shows the coins, and leaves by itself.
    ASSERT_TRUE(session.runUntil([&] { return !session.textsOf("gitWin").empty(); }, 5));
    EXPECT_THAT(session.textsOf("gitWin"), Contains(HasSubstr(ExtensionMethods::withCommas(prize))));
    session.wait(6);
    // The window may already have gone after six seconds, so it is tapped only if it still shows.
    // Either way it must be gone a second later.
    if (session.find("gitWin")) session.tap("gitWin");
    session.wait(1);
    EXPECT_FALSE(session.find("gitWin"));
    EXPECT_EQ(user().coin, coins + prize);
    EXPECT_TRUE(session.find("deletBtn"));
    EXPECT_TRUE(session.find("Used"));
    EXPECT_FALSE(session.find("actionBtn"));

    // A second claim of the same message is answered with a box saying that the prize has been
    // received. The box is closed before the deletion.
    inbox().Action();
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains("این جایزه دریافت شده است"));
    session.tap("Okbtn");
    session.wait(0.5f);

    inbox().DeleteMsg();
    session.wait(1);
    EXPECT_EQ(lastCall("deleteMsg").body["id"].asInt(), kSent);
    // The message leaves the list in memory as well as the screen, and the empty list shows a text
    // of its own.
    EXPECT_TRUE(inbox().Allmsg.empty());
    EXPECT_THAT(session.textsOf("Root_Sel"), Contains("در حال حاظر  پیامی ندارید"));
    EXPECT_FALSE(session.find("MessageRow"));
}

TEST_F(Inbox, AListAsksForAChoice) {
    start(Json::array({prizeMessage(kSent, "WinnerDay", 0)}));
    EXPECT_THAT(session.textsOf("Root_Sel"), Contains("یکی از پیام ها را انتخاب کنید"));
    EXPECT_FALSE(session.find("Root_Msg"));
    EXPECT_FALSE(session.find("PrizeIco"));
}

TEST_F(Inbox, FailuresWarnAndLeaveTheMessageAsItWas) {
    start(Json::array({prizeMessage(kSent, "WinnerDay", 0)}));
    // The network goes down only after the inbox has opened with its message, so the failures are
    // those of selecting, claiming and deleting.
    session.wire().state = harness::NetState::down;
    inbox().Selcet(0);
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    session.tap("Okbtn");
    session.wait(0.5f);
    EXPECT_FALSE(inbox().Allmsg.at(0).seen);

    const int coins = user().coin;
    // The message stays selected although reporting it as seen failed, so the claim has something
    // to act on and must fail by itself, leaving the coins and the claim button as they were.
    inbox().Action();
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    session.tap("Okbtn");
    session.wait(0.5f);
    EXPECT_FALSE(inbox().Allmsg.at(0).used);
    EXPECT_TRUE(session.find("actionBtn"));
    EXPECT_EQ(user().coin, coins);

    inbox().DeleteMsg();
    session.until("MessageBox");
    session.tap("Okbtn");
    session.wait(0.5f);
    EXPECT_EQ(inbox().Allmsg.size(), 1u);
}

}  // namespace
}  // namespace pertasa
