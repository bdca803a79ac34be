/*
 * Plays the game in a harness session against a back end that the test can reach, and checks what
 * the player sees, what was sent and what the user's state became. Most tests bring an account to
 * the menu, bend the wire with a `tamper` hook or by taking it down, act by a tap or a direct
 * call, let game time pass, and compare boxes, recorded calls and fields. A hook or wire state
 * stays until it is replaced, so a test that needs real answers again has to reset it before its
 * next step. The game is reached through global instances such as `Authorization::INS` and
 * `UlmoraBackEnd::Ins`, which the running session uses too. The tests at the end call form checks
 * and text helpers directly, with no session.
 */
#include <ranges>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/log.h"
#include "engine/core/socket_packet.h"
#include "engine/device/phone.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/match/match_types.h"
#include "game/menu/main_menu.h"
#include "game/menu/message_system.h"
#include "game/server/account_forms.h"
#include "game/server/account_windows.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/server/chat_window.h"
#include "game/server/gift_windows.h"
#include "game/server/leaderboard_client.h"
#include "game/shop/shop_menu.h"

namespace pertasa::harness {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Googletest builds a new fixture for each test, so the session and its list of recorded calls are
// not shared between tests. Loading the account records calls as well, which is why many tests
// take a count first and compare the difference.
class Login : public testing::Test {
protected:
    // Starting is left to the test rather than done in a constructor, because some tests have to
    // set a hook before the account loads. The JSON describes the account, with five wins unless
    // the test asks for something else.
    void start(std::string_view json = R"({"wins":5})") { given(session, Json::parse(json)); }
    /// Replaces every answer to one function.
    void answer(const std::string& function, int status, const std::string& content) {
        // The lambda copies its arguments, since the wire calls it long after `answer` has
        // returned. There is one hook at a time: a second `answer` drops the first, and functions
        // that the hook does not name keep the server's own reply. The server has handled the call
        // by then, so its account may have changed even when the game is told that the call
        // failed.
        session.wire().tamper = [=](const Wire::Call& call, int& sentStatus, std::string& sentContent) {
            if (call.function == function) std::tie(sentStatus, sentContent) = std::pair(status, content);
        };
    }
    // Counts the calls recorded so far by name, whatever status they were answered with. Requests
    // made while the wire is down are recorded too.
    long calls(std::string_view function) {
        return std::ranges::count(session.wire().calls, function, &Wire::Call::function);
    }
    // Reads the id from the client at the time of the call and returns a copy, so a test can hold
    // it across a restart and compare it with the later one.
    static std::string ownId() { return UlmoraBackEnd::Ins->CurrentUser.UserId; }

    Session session;
};

// Runs eight rounds, two loading calls with four bad answers each. In each round the game must
// stop at a box instead of going on with a half-read account, and after OK with real answers it
// must reach the menu with the same state as before.
TEST_F(Login, AnUnreadableLoadAsksToTryAgainAndLosesNothing) {
    start();
    const Json before = state(session);
    for (const char* function : {"get_RemoteConfig", "get_user_profile"}) {
        // The four answers fail at different depths: a refused status, an accepted status with no
        // content, JSON cut off in the middle of a key, and valid JSON that is an array where an
        // object is needed. Checking the status alone would let the last three through.
        for (const auto& [status, content] :
             {std::pair{500, ""}, {200, ""}, {200, "{\"profile\":{\"co"}, {200, "[1]"}}) {
            answer(function, status, content);
            // The answer has to be in place before the restart, because the calls it spoils are
            // made while the game loads.
            session.restart();
            session.until("Okbtn");
            EXPECT_FALSE(isShown(Connector::ins->loading));
            // The hook goes before OK is tapped, since that tap sends the loading calls again and
            // would otherwise bring back the same box.
            session.wire().tamper = {};
            session.tap("Okbtn");
            waitForMenu(session);
            EXPECT_EQ(state(session), before) << function << " " << content;
        }
    }
}

// The migration is refused before the first load, so `start` cannot finish and throws `Failure`.
// One recorded call shows that the game did not try again by itself during that wait. Once the
// hook is gone, OK on the box takes the game on to the menu.
TEST_F(Login, AFailedMigrationIsNotRepeatedUnasked) {
    answer("migrateV2", 500, "");
    EXPECT_THROW(start(R"({"wins":5,"profile":{"migrate":0}})"), Failure);
    EXPECT_EQ(calls("migrateV2"), 1);
    session.wire().tamper = {};
    session.tap("Okbtn");
    waitForMenu(session);
}

// A refused token must not cost a guest their account. The guest button loads the profile of the
// stored guest once more, which the server refuses again, so the panel is back. No `LoginAsGuest`
// call is made, as that would replace the stored guest with a new one, and both the stored record
// and the id stay as they were.
TEST_F(Login, ARefusedTokenLeadsToThePanelWhereTheGuestButtonTriesTheSameGuestAgain) {
    start();
    const std::string stored = store().getString("CurrentUser"), oldId = ownId();
    session.server().revokeTokens(oldId);
    session.restart();
    session.until("guest");
    const long profileLoads = calls("get_user_profile");
    session.tap("guest");
    session.until("guest");
    EXPECT_EQ(calls("LoginAsGuest"), 0);
    EXPECT_EQ(calls("get_user_profile"), profileLoads + 1);
    EXPECT_EQ(store().getString("CurrentUser"), stored);
    EXPECT_EQ(ownId(), oldId);
}

// The same panel for a record with `guest` set to false. Here the guest button must send nothing,
// because a guest login would overwrite the registered user's stored record.
TEST_F(Login, ARegisteredUserWhoseTokenIsRefusedKeepsTheStoredLoginUntilTheyLogIn) {
    start();
    session.server().revokeTokens(ownId());
    // Stored as a registered account, whatever the server thinks of it.
    session.restart([](KeyValueStore& device) {
        Json record = Json::parse(device.getString("CurrentUser"));
        device.setString("CurrentUser", record.set("guest", false).dump());
    });
    session.until("guest");
    const std::string stored = store().getString("CurrentUser");
    const long profileLoads = calls("get_user_profile");
    session.tap("guest");
    session.wait(1);
    // Guest logins are counted over the whole test and profile loads since the tap. Neither part
    // can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(calls("LoginAsGuest") + calls("get_user_profile") - profileLoads, 0);
    EXPECT_EQ(store().getString("CurrentUser"), stored);
}

// An empty `api_token` in the stored record brings up the login panel, yet `islogin` is true and
// no guest account is made. The record itself decides whether there is a login, not the token in
// it.
TEST_F(Login, AStoredRecordWithoutATokenStillCountsAsALogin) {
    start();
    session.restart([](KeyValueStore& device) {
        Json record = Json::parse(device.getString("CurrentUser"));
        device.setString("CurrentUser", record.set("api_token", "").dump());
    });
    session.until("guest");
    EXPECT_TRUE(UlmoraBackEnd::Ins->CurrentUser.islogin);
    EXPECT_EQ(calls("LoginAsGuest"), 0);
}

// On the login panel every refusal is a box that can be closed and whose answer sends nothing again.
TEST_F(Login, TheLoginPanelAnswersEachRefusalWithItsOwnBox) {
    start();
    session.restart([](KeyValueStore& device) { device.erase("CurrentUser"); });
    session.until("guest");
    const std::string network = localized("MSG_networkproblem");
    // An empty `username` leaves the form blank, and `sent` is the number of requests that the tap
    // may cause. The empty form sends none, so its row's status and content go unused; its
    // function is named so that the calls can be counted.
    const struct {
        const char* what;
        const char* button;
        const char* username;
        const char* function;
        int status;
        const char* content;
        std::string box;
        int sent;
    } rows[] = {
        {"a device that made an account", "guest", "", "LoginAsGuest", 409, R"({"status":"exist"})",
         "با این گوشی اکانت ساخته شده است\nتا 24 ساعت دیگه نمیشه اکانت جدید ساخت", 1},
        {"a guest login that fails", "guest", "", "LoginAsGuest", 500, "", network, 1},
        {"an empty form", "login", "", "Login", 200, "{}", "اطلاعات را کامل وارد کنید", 0},
        {"a wrong password", "login", "arash", "Login", 401, R"({"status":"wrong"})",
         localized("MSG_login_baduserlogin"), 1},
        {"a login that fails", "login", "arash", "Login", 500, "", network, 1},
    };
    for (const auto& [what, button, username, function, status, content, box, sent] : rows) {
        SCOPED_TRACE(what);
        answer(function, status, content);
        const long before = calls(function);
        if (*username) {
            session.tap("LoginUsername");
            session.type(username);
            session.tap("LoginPassword");
            session.type("abc1");
        }
        session.tap(button);
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), Contains(box));
        EXPECT_FALSE(isShown(Connector::ins->loading));
        // The count is compared here and again a second after OK. A box whose answer repeated the
        // request would pass the first check and fail the second.
        EXPECT_EQ(calls(function), before + sent);
        ASSERT_TRUE(session.find("MessageBox/window/close").has_value());
        session.tap("Okbtn");
        session.wait(1);
        EXPECT_EQ(calls(function), before + sent);
        EXPECT_FALSE(session.find("MessageBox").has_value());
        session.until("guest");
        // What was typed stays in the panel; the next row types anew.
        if (*username) session.restart([](KeyValueStore& device) { device.erase("CurrentUser"); });
        session.until("guest");
    }
    session.wire().tamper = {};
}

// The answers are gathered in a list rather than in one variable, so that a callback run twice
// would show. With the wire down the request still has to end in one reply with a status other
// than 200, without being sent again.
TEST_F(Login, AFriendListThatGetsNoAnswerIsHandedOverOnceAsAFailure) {
    start();
    session.wire().state = NetState::down;
    std::vector<int> statuses;
    UlmoraChat::GetFriendList(nullptr, [&](const Reply& reply) { statuses.push_back(reply.status); });
    session.wait(2);
    session.wire().state = NetState::ok;
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_NE(statuses[0], 200);
    EXPECT_EQ(calls("GetFriendList"), 1);
}

// Standings that list nobody are a score of 0 at no rank.
TEST_F(Login, EmptyStandingsReadAsNone) {
    start();
    profile& user = Authorization::INS->user;
    answer("leaderboard", 200, R"({"data":[]})");
    // Starting from 5 and 3 makes the change visible: an answer that the game ignored would leave
    // those numbers standing. The hook matches the function's name alone, so the three requests of
    // `PointMe` get the same empty list.
    user.KZL19_DayLeaderBoard = user.KZL19_WeakLeaderBoar = user.KZL19_TotalLeaderBoard = 5;
    user.KZL19_DayLeaderBoard_rank = user.KZL19_WeakLeaderBoar_Rank = user.KZL19_TotalLeaderBoard_Ran = 3;
    const long asked = calls("leaderboard");
    Authorization::INS->PointMe(false);
    session.wait(1);
    // `PointMe` asks once each for the day, the week and the total. With nobody listed, the scores
    // go from 5 to 0 and the ranks from 3 to -1, since 0 would read as a rank.
    EXPECT_EQ(calls("leaderboard"), asked + 3);
    EXPECT_EQ(std::vector({user.KZL19_DayLeaderBoard, user.KZL19_WeakLeaderBoar, user.KZL19_TotalLeaderBoard}),
              std::vector({0, 0, 0}));
    EXPECT_EQ(
        std::vector({user.KZL19_DayLeaderBoard_rank, user.KZL19_WeakLeaderBoar_Rank, user.KZL19_TotalLeaderBoard_Ran}),
        std::vector({-1, -1, -1}));
    session.wire().tamper = {};
}

// Ten seconds without the wire are enough for the client to give the socket up, and two seconds
// with it for the socket to return without any call from the test. The clock must still agree with
// the wall clock to within 2 s.
TEST_F(Login, TheClockRunsFromTheServersTimeAndTheSocketReturnsByItself) {
    start();
    session.wire().state = NetState::down;
    session.wait(10);
    EXPECT_FALSE(UlmoraRealTimeClient::ins->IsConnect);
    session.wire().state = NetState::ok;
    session.wait(2);
    EXPECT_NEAR(serverNow(), wallClock().now(), 2);
    std::string online;
    // The answer arrives as the text of the whole argument list, hence the brackets in `[true]`.
    // One step is enough to get it, which also shows that the socket is really usable again and
    // not just marked as connected.
    UlmoraRealTimeClient::ins->userState(ownId(), [&](const std::string& answer) { online = answer; });
    session.step();
    EXPECT_EQ(online, "[true]");
}

// `sendUserID` tells whether the client has named its user on the socket. The first reconnection
// happens under the splash and must leave it false; the second, with the splash hidden, must set
// it. Hiding the splash is followed by a new reconnection here, so the test says nothing about a
// socket that is already open at that moment.
TEST_F(Login, TheSocketNamesTheUserOnReconnectingOnlyOnceTheSplashIsGone) {
    start();
    // The wire has to stay down long enough for the client to drop the socket, or there would be
    // no reconnection to look at.
    const auto reconnect = [this] {
        session.wire().state = NetState::down;
        session.wait(10);
        session.wire().state = NetState::ok;
        session.wait(2);
        EXPECT_TRUE(UlmoraRealTimeClient::ins->IsConnect);
    };
    Connector::ins->SplashCanvas->setActive(true);
    reconnect();
    EXPECT_FALSE(UlmoraRealTimeClient::ins->sendUserID);
    Connector::ins->SplashCanvas->setActive(false);
    reconnect();
    EXPECT_TRUE(UlmoraRealTimeClient::ins->sendUserID);
}

// A marker message is put in the inbox and the profile is loaded again without its `msg` key. A
// missing key must mean no news about messages, not an empty inbox.
TEST_F(Login, AProfileWithoutMessagesLeavesTheInboxAsItWas) {
    start();
    MessageSystem& inbox = *Connector::ins->mainMenu->messageSystem;
    inbox.Allmsg.assign(1, msg(Json::object({{"title", "kept"}})));
    session.wire().tamper = [](const Wire::Call& call, int&, std::string& content) {
        if (call.function != "get_user_profile") return;
        Json reply = Json::parse(content);
        Json profile = reply["profile"];
        profile.erase("msg");
        content = reply.set("profile", profile).dump();
    };
    Authorization::INS->get_user_profile(true);
    session.wait(1);
    // Two loads: the one made by `start`, before the hook was set, and the one asked for here. The
    // count proves that the altered reply did arrive, as the inbox would look the same if nothing
    // had been sent.
    EXPECT_EQ(calls("get_user_profile"), 2);
    EXPECT_EQ(inbox.Allmsg.size(), 1u);
}

TEST_F(Login, OnlyAnAnsweredShopOfferRequestReplacesTheShopsOffersAndEitherWayTheDayMatchesFollow) {
    start(R"({"wins":40,"level":5})");
    const Json offers = Json::parse(R"([{"id":"kept"}])");
    answer("GetServerShopOffer", 200, offers.dump());
    // The order of the rows matters. The first is answered and puts the offer in the shop, and the
    // three failures after it must leave that offer there. In all four the list of day matches is
    // asked for once, so a failed offer request does not stop the steps that follow it.
    const struct {
        int status;
        const char* content;
    } rows[] = {{200, R"([{"id":"kept"}])"}, {500, R"({"status":"faild"})"}, {0, ""}, {404, ""}};
    for (const auto& [status, content] : rows) {
        SCOPED_TRACE(status);
        answer("GetServerShopOffer", status, content);
        const long dayLists = calls("GetDayMatch");
        Authorization::INS->GetServerShopOffer();
        session.wait(0.5f);
        EXPECT_EQ(Connector::ins->shopMenu->OfferJson, offers);
        EXPECT_EQ(calls("GetDayMatch"), dayLists + 1);
    }
}

TEST_F(Login, NoticesOpenForANewerVersionABanAndOldPoints) {
    // Set before `start`, because the notices come from the profile reply that is read while
    // loading. The real reply is edited rather than replaced, so the rest of the account still
    // loads as usual.
    session.wire().tamper = [](const Wire::Call& call, int&, std::string& content) {
        if (call.function != "get_user_profile") return;
        Json reply = Json::parse(content);
        reply.edit("serverdata").set("lastversion", Json::parse(R"({"CafeVersion":"1.1","Changelog":["تازه"]})"));
        content = reply.dump();
    };
    start(R"({"wins":5,"profile":{"isban":true}})");
    // Each entry of the change log is shown as a line of its own with " - " in front, so the entry
    // itself is not the text to look for.
    EXPECT_THAT(session.textsOf("lastVersionCtrl"), Contains(" - تازه"));
    session.until("BanObj");

    session.wire().tamper = {};
    start(R"({"wins":5,"gem":1,"profile":{"tpoint":150}})");
    session.until("convert");
    session.tap("convert");
    agree(session);
    session.wait(1);
    // The account began with 1 gem and 150 old points. Eleven gems afterwards mean that the points
    // brought 10 and that these were added to the gem already there.
    EXPECT_EQ(state(session)["device"]["gem"].asInt(), 11);
}

// Versions compare as numbers: "1.00" is the running 1.0, and "1.10" is newer.
TEST_F(Login, TheVersionWindowOpensOnlyForANumericallyNewerVersion) {
    // The version may come as a string or as a plain number, so the rows mix both. Read as
    // numbers, "1.00" equals 1.0 and opens nothing, "1.10" and 1.01 are greater and open the
    // window, and "0.9" is smaller. Comparing the texts would already take "1.00" for a version
    // other than "1.0".
    for (const auto& [newest, opens] :
         {std::pair{Json("1.00"), false}, {Json("1.10"), true}, {Json(1.01), true}, {Json("0.9"), false}}) {
        SCOPED_TRACE(newest.dump());
        // The version is captured by value, because the hook outlives the list that the loop runs
        // over: the last one stays set until it is cleared after the loop.
        session.wire().tamper = [newest](const Wire::Call& call, int&, std::string& content) {
            if (call.function != "get_user_profile") return;
            Json reply = Json::parse(content);
            reply.edit("serverdata").set("lastversion", Json::object({{"srvstate", "ok"}, {"CafeVersion", newest}}));
            content = reply.dump();
        };
        start();
        session.wait(1);
        EXPECT_EQ(session.find("update").has_value(), opens);
    }
    session.wire().tamper = {};
}

// Covers two notices. Under maintenance the box has no close button, and answering it removes the
// box but leaves the version window active as a gate. A refused conversion leaves the gem count
// and the convert button as they were and shows no box.
TEST_F(Login, MaintenanceIsABoxThatCannotBeClosedAndARefusedConversionChangesNothing) {
    session.wire().tamper = [](const Wire::Call& call, int&, std::string& content) {
        if (call.function != "get_user_profile") return;
        Json reply = Json::parse(content);
        reply.edit("serverdata").set("lastversion", Json::parse(R"({"srvstate":"inmaintenance"})"));
        content = reply.dump();
    };
    start();
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_server_inmaintenance")));
    EXPECT_FALSE(session.find("MessageBox/window/close").has_value());
    session.tap("Okbtn");
    session.wait(0.5f);
    EXPECT_FALSE(session.find("MessageBox").has_value());
    const Ref<Node> gate = ObjectPooling::ins->lastOpened("lastVersionCtrl");
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->isActiveInTree());
    // The gate must be the last of its parent's children, so that none of its siblings comes after
    // it.
    EXPECT_EQ(gate->parent()->children().back().get(), gate.get());

    session.wire().tamper = {};
    start(R"({"wins":5,"gem":1,"profile":{"tpoint":150}})");
    session.until("convert");
    answer("ConverTpToGem", 500, R"({"status":"faild"})");
    session.tap("convert");
    // The tap on the button sends the conversion by itself, with no question before it: one call
    // is recorded although nothing was agreed to.
    session.wait(1);
    EXPECT_EQ(calls("ConverTpToGem"), 1);
    EXPECT_FALSE(session.find("MessageBox").has_value());
    EXPECT_TRUE(session.find("convert").has_value());
    EXPECT_EQ(Authorization::INS->user.gem, 1);
    session.wire().tamper = {};
}

TEST_F(Login, AGiftCodeIsAnsweredByItsReplyAndOnlyAGiftIsKept) {
    const std::string used = "شما قبلا از این کد استفاده کرده اید";
    const std::string network = localized("MSG_networkproblem");
    // `boxes` lists the messages that a reply brings, one for each kind of gift in it. `kept` says
    // whether the code is stored with the user, which goes together with the window closing. An
    // empty object is still a gift as far as this goes: no box, but the code is kept.
    const struct {
        int status;
        const char* content;
        std::vector<std::string> boxes;
        bool kept;
    } rows[] = {
        {200, "NotValid", {"این کد جایزه معتبر نیست"}, false},
        {200, "Exist", {used}, false},
        {200, R"({"coin":500})", {"تبریک، 500 سکه به شما اضافه شد"}, true},
        {200, R"({"coin":500,"gem":20})", {"تبریک، 500 سکه به شما اضافه شد", "تبریک، 20 یاقوت به شما اضافه شد"}, true},
        {200, "{}", {}, true},
        {500, R"({"status":"faild"})", {network}, false},
    };
    start();
    for (const auto& [status, content, boxes, kept] : rows) {
        SCOPED_TRACE(content);
        // The number of requests so far makes the code differ from row to row: CODE0, CODE1 and so
        // on, as each row sends one request. With a fixed code, the rows after the first accepted
        // one would be turned down by the game itself and send nothing.
        const std::string code = fmt::format("CODE{}", calls("applayGiftCode"));
        answer("applayGiftCode", status, content);
        Ref<applayGiftCode> window;
        ObjectPooling::ins->open("Gift_Code", [&](Node& opened) { window = opened.get<applayGiftCode>(); });
        session.wait(0.5f);
        session.tap("code");
        session.type(code);
        session.tap("submit");
        session.wait(1);
        EXPECT_EQ(session.wire().calls.back().body["GiftId"].asString(), code);
        // A name in quotes looks for a widget by its text. The boxes are looked for before any is
        // closed, so a gift of coins and gems must have both open at the same time; they are then
        // answered one after the other.
        for (const std::string& box : boxes) EXPECT_TRUE(session.find("\"" + box + "\"").has_value()) << box;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            session.tap("Okbtn");
            session.wait(0.5f);
        }
        EXPECT_FALSE(session.find("Okbtn").has_value());
        EXPECT_EQ(std::ranges::count(Authorization::INS->user.GiftCode, code), kept ? 1 : 0);
        // The reference turns empty when the window is gone, so this compares closing with `kept`.
        // A window that stayed open is closed by hand, so that the next row finds one set of input
        // fields.
        EXPECT_EQ(!window, kept);
        if (window) window->Close();
        session.wait(0.5f);
    }
    // A code that this account has used is refused without asking the server.
    const long asked = calls("applayGiftCode");
    Ref<applayGiftCode> window;
    ObjectPooling::ins->open("Gift_Code", [&](Node& opened) { window = opened.get<applayGiftCode>(); });
    session.wait(0.5f);
    session.tap("code");
    // The last code kept is the one from the row with the empty object. The hook of the final row
    // still answers 500, so a request would bring the network message; seeing the text for a used
    // code, with the count unchanged, shows that the game decided by itself.
    session.type(Authorization::INS->user.GiftCode.back());
    session.tap("submit");
    session.wait(1);
    EXPECT_TRUE(session.find("\"" + used + "\"").has_value());
    EXPECT_EQ(calls("applayGiftCode"), asked);
}

TEST_F(Login, AnInviteCodeIsCheckedHereThenAnsweredByItsReply) {
    const std::string network = localized("MSG_networkproblem");
    start(R"({"wins":5,"coin":40})");
    const std::string own = UlmoraBackEnd::Ins->CurrentUser.Username;
    // `asked` is false for names that the form turns down by itself, the empty one and the user's
    // own. `closes` is true for any JSON answer, even the empty list that is shown as a problem,
    // while a plain word or a failure leaves the window open for another try.
    const struct {
        std::string typed;
        int status;
        const char* content;
        std::string box;
        bool asked, closes;
    } rows[] = {
        {"", 200, "{}", "لطفا نام کاربری را وارد کنید", false, false},
        {own, 200, "{}", "نام کاربری خودتان را وارد نکنید", false, false},
        {"friend", 200, "usernotFound", "این نام کاربری وجود ندارد.", true, false},
        {"friend", 200, "OneDevice", "هر دو کاربر روی یک گوشی هستند", true, false},
        {"friend", 500, "", network, true, false},
        {"friend", 200, "[]", "مشکلی وجود دارد", true, true},
        {"friend", 200, R"({"coin":350})", "تبریک شما 100 سکه جایزه گرفتید", true, true},
    };
    for (const auto& [typed, status, content, box, asked, closes] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", typed, content));
        answer("invitefriend", status, content);
        const long before = calls("invitefriend");
        Ref<InputUserName> window;
        ObjectPooling::ins->open("inputUserName", [&](Node& opened) { window = opened.get<InputUserName>(); });
        session.wait(0.5f);
        session.tap("F");
        session.type(typed);
        session.tap("submit");
        session.wait(1);
        EXPECT_EQ(calls("invitefriend"), before + (asked ? 1 : 0));
        if (asked) {
            // Searches from the end, because other calls can follow the invitation and the last
            // recorded call need not be the one wanted.
            const auto& sent =
                *std::ranges::find(session.wire().calls | std::views::reverse, "invitefriend", &Wire::Call::function);
            EXPECT_EQ(sent.body["targetUserId"].asString(), "friend");
        }
        EXPECT_TRUE(session.find("\"" + box + "\"").has_value());
        session.tap("Okbtn");
        session.wait(0.5f);
        EXPECT_EQ(!window, closes);
        if (window) window->Close();
        session.wait(0.5f);
    }
    // The reply's coin is the new balance and not an amount to add: 40 becomes 350, not 390. The
    // 100 in the message is not the difference between the two either.
    EXPECT_EQ(Authorization::INS->user.coin, 350);
    // The accepted invitation also sends an event. It is found by its name among the recorded
    // calls, and its category is sent in the spelling "Evnet".
    const auto sent = std::ranges::find_if(session.wire().calls, [](const Wire::Call& call) {
        return call.function == "SendAnalyticEvent" && call.body["txt"].asString() == "Invitefriend:Loggined";
    });
    ASSERT_NE(sent, session.wire().calls.end());
    EXPECT_EQ(sent->body["category"].asString(), "Evnet");
    EXPECT_EQ(sent->body["data"], Json::parse(R"({"friend_id":"friend"})"));
}

TEST_F(Login, EventsAndLeaderboardQueriesSendTheirKeysInOrderAndNoTokenUnlessTheyMust) {
    start();
    // Returns the keys in the order in which the body holds them, so the comparisons below check
    // the order as well as the set.
    const auto keysOfLast = [this](std::string_view function) {
        const auto& call =
            *std::ranges::find(session.wire().calls | std::views::reverse, function, &Wire::Call::function);
        std::vector<std::string> keys;
        for (const auto& member : call.body.members()) keys.push_back(member.key);
        return keys;
    };
    using Keys = std::vector<std::string>;
    const float installed = UlmoraBackEnd::Ins->CurrentUser.creationVersion;
    ASSERT_NE(installed, 0);
    // `newteam` adds the key `FT` and a build other than 0 adds `installbuild`, in that order and
    // independently of each other. With true and a build, the first event ends in userid, data,
    // FT, installbuild; with false and 0, it ends in data.
    for (const auto& [firstLogin, build] : {std::pair{false, 0.0f}, {true, installed}, {false, installed}}) {
        Authorization::INS->newteam = firstLogin;
        UlmoraBackEnd::Ins->CurrentUser.creationVersion = build;
        UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, Json::object({{"a", 1}}), "Login");
        session.wait(0.2f);
        Keys keys = keysOfLast("SendAnalyticEvent");
        // These two keys are dropped before comparing, so the test holds whether or not an event
        // carries them.
        std::erase_if(keys, [](const std::string& key) { return key == "groups" || key == "segment"; });
        Keys expected{"imei", "category", "txt", "build", "userid", "data"};
        if (firstLogin) expected.push_back("FT");
        if (build != 0) expected.push_back("installbuild");
        EXPECT_EQ(keys, expected);

        // The other form of the call, with a name and a callback. Unlike the form with data above,
        // it sends `api_token`, right after `imei`, and it has no `data` key.
        UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, "Login", nullptr, {});
        session.wait(0.2f);
        keys = keysOfLast("SendAnalyticEvent");
        std::erase_if(keys, [](const std::string& key) { return key == "groups" || key == "segment"; });
        expected = {"imei", "api_token", "userid", "category", "txt", "build"};
        if (firstLogin) expected.push_back("FT");
        if (build != 0) expected.push_back("installbuild");
        EXPECT_EQ(keys, expected);
    }
    Authorization::INS->newteam = false;

    const UlmoraLeaderBoard board(UlmoraLeaderBoard::kWeek);
    // The three questions about a board differ in `type` alone. None of them carries a token, and
    // the week's board travels under the name "KZL19_WeakLeaderBoard".
    const struct {
        std::function<void()> ask;
        const char* type;
    } queries[] = {
        {[&] { board.GetPlayerRankInBackground(nullptr, [](auto&) {}); }, "one"},
        {[&] { board.GetTopPlayersInBackground(nullptr, [](auto&) {}); }, "top"},
        {[&] { board.GetPlayersAroundMeInBackground(nullptr, [](auto&) {}); }, "aroundme"},
    };
    for (const auto& [ask, type] : queries) {
        ask();
        session.wait(0.2f);
        EXPECT_EQ(keysOfLast("leaderboard"), (Keys{"type", "userid", "leaderBoard"}));
        const Json& body = session.wire().calls.back().body;
        EXPECT_EQ(body, Json::object({{"type", type}, {"userid", ownId()}, {"leaderBoard", "KZL19_WeakLeaderBoard"}}));
    }
}

TEST(MatchReport, AWinGivesItsBagByTheWinsAndTheReplySetsTheScoresItNames) {
    // An online duel is the one kind of match that is reported so; -1 is none.
    constexpr int online = static_cast<int>(MatchType::Online);
    // `wins` is what the account has before the report. A won online duel brings no bag at 5 wins,
    // one of 3 seconds at 6, and one of three hours (3 * 60 * 60 = 10800 seconds) at 7 and at 9. A
    // lost one, with point 0, is reported but brings none, and a type of -1 is not reported at
    // all.
    const struct {
        int wins, type, point;
        bool reported;
        int bagSeconds;
    } rows[] = {
        {5, online, 1, true, 0},
        {6, online, 1, true, 3},
        {7, online, 1, true, 3 * 60 * 60},
        {9, online, 1, true, 3 * 60 * 60},
        {6, online, 0, true, 0},
        {7, online, 0, true, 0},
        {7, -1, 1, false, 0},
    };
    for (const auto& [wins, type, point, reported, bagSeconds] : rows) {
        SCOPED_TRACE(fmt::format("{} wins, type {}, point {}", wins, type, point));
        // Each row has a session of its own, so the counts can be compared with 0 and 1 and a bag
        // won in one row is not found in the next.
        Session fresh;
        given(fresh, Json::object({{"wins", wins}}));
        profile& user = Authorization::INS->user;
        // Three different values show what the reply does to each score. The day's comes as -1 and
        // stays 7, the week's is not named and goes from 8 to 0, and the total's is set from 9 to
        // 12.
        user.KZL19_DayLeaderBoard = 7;
        user.KZL19_WeakLeaderBoar = 8;
        user.KZL19_TotalLeaderBoard = 9;
        // The answer names its own scores, whatever the server's are.
        fresh.wire().tamper = [](const Wire::Call& call, int& status, std::string& content) {
            if (call.function != "endmatch") return;
            status = 200;
            content = R"({"xp":40,"coin":900,"KZL19_DayLeaderBoard":-1,"KZL19_TotalLeaderBoard":12})";
        };
        const auto count = [&](std::string_view function) {
            return std::ranges::count(fresh.wire().calls, function, &Wire::Call::function);
        };
        Authorization::INS->EndMath(type, point);
        // The scores as the report's answer left them, before the standings that it asks for next come back.
        if (reported) {
            // Stops as soon as the reply's xp has been taken over. Waiting a fixed time instead
            // could let the standings requested afterwards overwrite the scores before they are
            // compared.
            ASSERT_TRUE(fresh.runUntil([&] { return user.xp == 40; }, 1));
            EXPECT_EQ(user.coin, 900);
            EXPECT_EQ(user.KZL19_DayLeaderBoard, 7);
            EXPECT_EQ(user.KZL19_WeakLeaderBoar, 0);
            EXPECT_EQ(user.KZL19_TotalLeaderBoard, 12);
        }
        fresh.wait(1);
        ASSERT_EQ(count("endmatch"), reported ? 1 : 0);
        ASSERT_EQ(count("addBag"), bagSeconds > 0 ? 1 : 0);
        if (bagSeconds > 0) {
            const Json& bag = std::ranges::find(fresh.wire().calls, "addBag", &Wire::Call::function)->body["bag"];
            EXPECT_EQ(bag["len"].asInt(), bagSeconds);
        }
        // The server booked the win, so it keeps the bag that the game asks for.
        std::size_t kept = 0;
        // Looks into the server's own account instead of the game's copy. A bag that was requested
        // but refused would pass the count of calls above and fail here.
        fresh.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                   [&](backend::Account& account) { kept = account.profile["Bag_Award"].size(); });
        EXPECT_EQ(kept, bagSeconds > 0 ? 1u : 0u);
    }
}

// A refused report waits under a box that only repeats it; other refusals of these calls cost the user nothing.
TEST_F(Login, AFailedReportIsRepeatedByItsBoxWithTheLastArgumentsAndOtherFailuresAskNothing) {
    start();
    const std::string notSaved = "امتیاز شما ذخیره نشد";
    // The hook looks at no function name, so whatever is sent gets this answer. Accepting means a
    // fixed empty object, not the server's reply, which keeps the user's numbers out of the
    // comparison.
    const auto refuse = [this](bool refused) {
        session.wire().tamper = [refused](const Wire::Call&, int& status, std::string& content) {
            status = refused ? 500 : 200;
            content = refused ? R"({"status":"faild"})" : "{}";
        };
    };
    const auto boxShows = [this](const std::string& text) {
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), Contains(text));
        EXPECT_FALSE(session.find("MessageBox/window/close").has_value());
        EXPECT_FALSE(isShown(Connector::ins->loading));
    };
    // The result window of a report may lie over its box; the box is answered as its OK button would.
    const auto answerOk = [this] {
        world().find("MessageBox")->getInTree<MsgCtrl>(Search::All)->ok();
        session.wait(0.5f);
    };
    // Reads type and point from the last body sent to the function, to tell which of several
    // reports a box has repeated.
    const auto reportOf = [this](std::string_view function) {
        const Json& body = session.wire().lastBody(function);
        return std::pair(body["type"].asInt(), body["point"].asInt());
    };
    struct Row {
        const char* what;
        std::function<void(int type, int point)> report;
        const char* function;
        /// The kind of match as its mode reports it: an online duel, the first classic ladder.
        int type;
    };
    const Row reports[] = {
        {"a match", [](int type, int point) { Authorization::INS->EndMath(type, point); }, "endmatch",
         static_cast<int>(MatchType::Online)},
        {"a classic tournament", [](int type, int point) { Authorization::INS->endClassicTrnment(type, point, {}); },
         "endClassicTrnment", 1},
    };
    for (const auto& [what, report, function, type] : reports) {
        SCOPED_TRACE(what);
        refuse(true);
        report(type, 1);
        boxShows(notSaved);
        // Its answer sends the same report again, and while refused shows the box again.
        answerOk();
        EXPECT_EQ(calls(function), 2);
        boxShows(notSaved);
        // A newer report is the one that a box repeats.
        report(type, 0);
        session.wait(0.5f);
        refuse(false);
        const long sent = calls(function);
        // Two boxes are waiting now, one for the report with point 1 and one for the newer one
        // with point 0. Both repeat the newest arguments: two more calls, the last of them with
        // point 0. The arguments are thus shared and not held by each box.
        for (int box = 0; box < 2; ++box) answerOk();
        EXPECT_FALSE(session.find("MessageBox").has_value());
        EXPECT_EQ(calls(function), sent + 2);
        EXPECT_EQ(reportOf(function), std::pair(type, 0));
        session.wait(1);
        // The counts of events and ratings further down are absolute, so calls caused by these
        // reports must not be among them. The wait before lets late requests go out first.
        session.wire().calls.clear();
    }

    // Another user's team that does not come is an empty box, and no window.
    refuse(true);
    Authorization::INS->GetOtherTeamProfile("other");
    session.until("MessageBox");
    EXPECT_FALSE(session.find("MessageBox/window/close").has_value());
    EXPECT_FALSE(session.find("OtherTeamProfile").has_value());
    EXPECT_FALSE(isShown(Connector::ins->loading));
    // The text is read from the label itself, because the point is that it is empty and there is
    // no text to search for.
    EXPECT_EQ(world().find("MessageBox")->findNearest("desc")->getInTree<Label>(Search::All)->text(), "");
    answerOk();
    EXPECT_FALSE(session.find("MessageBox").has_value());

    // A refused rating, event or standing shows nothing, and is not repeated.
    Authorization::INS->UpdateTeamMMR();
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, Json::object(), "Login");
    std::vector<std::pair<int, std::size_t>> standings;
    // The body is a well-formed list with one entry, but the status is 500. The callback must get
    // the status with no entries, which shows that a refused reply is not read for its content. It
    // must also run just once, as the list would otherwise hold two pairs.
    session.wire().tamper = [](const Wire::Call&, int& status, std::string& content) {
        status = 500;
        content = R"({"data":[{"rank":1,"userid":"u","score":5}]})";
    };
    UlmoraLeaderBoard(UlmoraLeaderBoard::kDay).GetPlayerRankInBackground(nullptr, [&](const auto& response) {
        standings.emplace_back(response.Response.status, response.AllRank.size());
    });
    session.wait(2);
    EXPECT_FALSE(session.find("MessageBox").has_value());
    EXPECT_EQ(calls("UpdateMMR"), 1);
    EXPECT_EQ(calls("SendAnalyticEvent"), 1);
    EXPECT_EQ(standings, (std::vector<std::pair<int, std::size_t>>{{500, 0}}));
    session.wire().tamper = {};
}

TEST_F(Login, InDebugModeTheRequestsThatShowTheirBodiesShowThemWithoutSecrets) {
    start();
    UlmoraBackEnd& client = *UlmoraBackEnd::Ins;
    client.DebugMode = true;
    // The strings are distinctive so that they can be searched for in the log: "secret1" and, in
    // the password change, "old1" may not appear in any row, and the address only where the body
    // is meant to be shown.
    const UlmoraUser typed{.Username = "ali", .Password = "secret1", .Email = "a@b.co"};
    // `line` is how the logged request must begin, or null for requests that log no body. Those
    // rows check that the call stays quiet, not merely that its secrets are left out.
    const struct {
        const char* what;
        std::function<void()> send;
        const char* line;
    } rows[] = {
        {"a login", [&] { typed.LoginInBackground(nullptr, [](auto&) {}); }, "/Loginsendjson:"},
        {"a recovery", [&] { typed.authrecoveryInBackground("123", nullptr, [](auto&) {}); },
         "Address:authrecovery    SendData:"},
        {"a server function", [&] { client.RunPublicFunctinBackground("UpdateMMR", {}, nullptr, {}); },
         "Address:UpdateMMR    SendData:"},
        {"a completed registration", [&] { typed.CompleteRegistrationInBackgrond(nullptr, [](auto&) {}); },
         "Address:CompleteRegistration    SendData:"},
        {"an account update", [&] { typed.UpdateUserInBackground(nullptr, [](auto&) {}); },
         "Address:UpdateUser    SendData:"},
        {"a forgotten password", [&] { typed.ForgotPasswordInBackground(nullptr, [](auto&) {}); }, nullptr},
        {"a guest login", [&] { UlmoraUser::LoginAsGuestInBackground(nullptr, [](auto&) {}); }, nullptr},
        {"a password change", [&] { typed.ChangePasswordInBackground("old1", nullptr, [](auto&) {}); }, nullptr},
        {"a standing",
         [&] { UlmoraLeaderBoard(UlmoraLeaderBoard::kDay).GetPlayerRankInBackground(nullptr, [](auto&) {}); }, nullptr},
        {"an event", [&] { client.SendAnalyticEvent(Eventcategory::Evnet, Json::object(), "Login"); }, nullptr},
    };
    for (const auto& [what, send, line] : rows) {
        SCOPED_TRACE(what);
        std::vector<std::string> lines;
        {
            // The sink listens while this object lives, so the inner scope limits the capture to
            // what `send` logs at once. Lines about the reply come later and do not count here.
            const LogSink capture([&](LogLevel, std::string_view logged) { lines.emplace_back(logged); });
            send();
        }
        const auto shown = std::ranges::count_if(lines, [](const std::string& logged) {
            return logged.starts_with("/Loginsendjson:") || logged.starts_with("Address:");
        });
        EXPECT_EQ(shown, line ? 1 : 0);
        if (line) {
            EXPECT_THAT(lines, Contains(testing::StartsWith(line)));
        }
        for (const std::string& logged : lines) {
            EXPECT_THAT(logged, testing::Not(HasSubstr("secret1")));
            EXPECT_THAT(logged, testing::Not(HasSubstr("old1")));
            EXPECT_THAT(logged, testing::Not(HasSubstr("api_token")));
            // Where the body is shown, the e-mail address may be part of it. In the rows without a
            // shown body it must not turn up in any other line either.
            if (!line) {
                EXPECT_THAT(logged, testing::Not(HasSubstr("a@b.co")));
            }
        }
        // Every answer is refused, so that no call replaces the account in use.
        session.wire().tamper = [](const Wire::Call&, int& status, std::string&) { status = 500; };
        session.wait(0.3f);
        session.wire().tamper = {};
    }
    client.DebugMode = false;
}

TEST_F(Login, InDebugModeEachKindOfReplyShowsItsOwnLinesWithTheStatusByName) {
    start();
    UlmoraBackEnd& client = *UlmoraBackEnd::Ins;
    const UlmoraUser typed{.Username = "ali", .Password = "secret1"};
    const auto ignore = [](auto&) {};
    // `lines` are the log lines expected one right after the other, with measured times written as
    // #. The reply below carries an `api_token`, yet the expected content is just {"x":1}, so the
    // rows also check that secrets are taken out of logged replies.
    const struct {
        const char* what;
        std::function<void()> send;
        int status;
        std::vector<std::string> lines;
    } rows[] = {
        {"a server function",
         [&] { client.RunPublicFunctinBackground("UpdateMMR", {}, nullptr, {}); },
         200,
         {"StatusCode:OK   StatusDescription:  time:#", R"(Content:{"x":1})"}},
        {"a refused server function",
         [&] { client.RunPublicFunctinBackground("UpdateMMR", {}, nullptr, {}); },
         404,
         {"StatusCode:Not Found   StatusDescription:  time:#", R"(Content:{"x":1})"}},
        {"a function under runfunc",
         [&] { client.RunInBackground("UpdateMMR", {}, nullptr, ignore); },
         200,
         {"StatusCode:OK   StatusDescription:  time:0.00", R"(Content:{"x":1})", " Time:#"}},
        {"a login",
         [&] { typed.LoginInBackground(nullptr, ignore); },
         401,
         {"StatusCode:Unauthorized", R"({"x":1}   StatusDescription:)"}},
        {"a forgotten password",
         [&] { typed.ForgotPasswordInBackground(nullptr, ignore); },
         200,
         {"StatusCode:OK", R"({"x":1}   StatusDescription:)"}},
        {"an account update",
         [&] { typed.UpdateUserInBackground(nullptr, ignore); },
         409,
         {"StatusCode:Conflict", "StatusDescription:", R"(Content:{"x":1})"}},
        {"a password change",
         [&] { typed.ChangePasswordInBackground("old1", nullptr, ignore); },
         403,
         {"StatusCode:Forbidden   StatusDescription:  time:0.00", R"(Content:{"x":1})", " Time:#"}},
        {"a standing",
         [&] { UlmoraLeaderBoard(UlmoraLeaderBoard::kDay).GetPlayerRankInBackground(nullptr, ignore); },
         200,
         {"StatusCode:OK", R"(StatusCode:{"x":1}   StatusDescription:)"}},
        {"an event",
         [&] { client.SendAnalyticEvent(Eventcategory::Evnet, Json::object(), "Login"); },
         200,
         {R"(Time: #  Content:{"x":1})"}},
        {"an event with an answer",
         [&] { client.SendAnalyticEvent(Eventcategory::Evnet, "Login", nullptr, ignore); },
         200,
         {"StatusCode:OK   StatusDescription:  time:0.00", R"(Content:{"x":1})"}},
    };
    for (const auto& [what, send, status, expected] : rows) {
        SCOPED_TRACE(what);
        session.wire().tamper = [status](const Wire::Call&, int& sentStatus, std::string& content) {
            sentStatus = status;
            content = R"({"x":1,"api_token":"secret1"})";
        };
        std::vector<std::string> lines;
        client.DebugMode = true;
        {
            const LogSink capture([&](LogLevel, std::string_view logged) {
                // A measured time varies; a time written as 0 stays.
                static const std::regex seconds("([Tt]ime: ?)(?!0\\.00$)[0-9]+\\.[0-9]+");
                if (!std::string(logged).starts_with("Address:"))
                    lines.push_back(std::regex_replace(std::string(logged), seconds, "$1#"));
            });
            send();
            // The wait lies inside the capture, since these lines are logged when the reply
            // arrives and not when the request is sent.
            session.wait(0.3f);
        }
        client.DebugMode = false;
        // Other lines may come before, so the comparison starts at the first expected line. From
        // there the lines must follow without a gap and in this order; a line logged in between
        // makes the row fail.
        const auto first = std::ranges::find(lines, expected.front());
        ASSERT_NE(first, lines.end()) << testing::PrintToString(lines);
        EXPECT_EQ(std::vector(first, std::min(first + static_cast<long>(expected.size()), lines.end())), expected);
    }
    session.wire().tamper = {};
}

// A client with no user must send the key with null, not leave it out or send an empty string. The
// second call, with the user back, sends the real token under the same key.
TEST_F(Login, WithNoAccountLoadedTheTokenTravelsAsNull) {
    start();
    UlmoraBackEnd& client = *UlmoraBackEnd::Ins;
    // A copy, because the next line overwrites the user. It is put back straight after the call
    // and before any time passes, which works because the body takes its token when the call is
    // made.
    const UlmoraUser kept = client.CurrentUser;
    client.CurrentUser = {};
    client.RunPublicFunctinBackground("UpdateMMR", {}, nullptr, {});
    client.CurrentUser = kept;
    session.wait(0.3f);
    EXPECT_EQ(session.wire().calls.back().body.dump(), R"({"api_token":null})");
    client.RunPublicFunctinBackground("UpdateMMR", {}, nullptr, {});
    session.wait(0.3f);
    EXPECT_EQ(session.wire().calls.back().body.dump(), Json::object({{"api_token", kept.token}}).dump());
}

TEST_F(Login, AnotherUsersProfileShowsTheCardsAndLevelOfTheReply) {
    start();
    const auto& cards = Authorization::INS->user.MyTeam.players;
    ASSERT_FALSE(cards.empty());
    const std::map<CardType, const char*> labels{
        {CardType::Regular, "Commom"}, {CardType::Professional, "star"}, {CardType::SuperStar, "Legen"}};
    // The reply names the card by its id alone. The game has to find the card's type from that, so
    // the expected count of 1 is looked for under the label of the type that the same card has in
    // the user's own team.
    const Json reply = Json::object({{"user", Json::object({{"userId", "other"}, {"username", "other"}, {"level", 7}})},
                                     {"MyTeam", Json::object({{"teamname", "T"}})},
                                     {"players", Json::array({Json::object({{"id", cards[0]->id}})})},
                                     {"MetaData", Json::object()},
                                     {"cups", Json::object()}});
    answer("OtherUserData", 200, reply.dump());
    Authorization::INS->GetOtherTeamProfile("other");
    session.until("Legen");
    EXPECT_EQ(session.textsOf(labels.at(cards[0]->Type)), std::vector<std::string>{"1"});
    EXPECT_EQ(session.textsOf("Level"), std::vector<std::string>{"سطح 7"});
    // Comparing the dumped text fixes the order of the keys as well: the user asked about first,
    // then the token.
    EXPECT_EQ(session.wire().calls.back().body.dump(),
              Json::object({{"userid", "other"}, {"api_token", UlmoraBackEnd::Ins->CurrentUser.token}}).dump());
}

TEST_F(Login, EachAccountCallSendsItsOwnKeysInOrder) {
    start();
    const UlmoraUser& own = UlmoraBackEnd::Ins->CurrentUser;
    // `bare` leaves the text fields unset and `full` fills them. Together they show which keys are
    // left out when empty: completing the registration sends names, phone and e-mail for `full`
    // and none of these keys for `bare`. Numbers are not treated so, as `full` has a sex of 0 and
    // it is still sent.
    const UlmoraUser bare{.Username = "ali", .Password = "pass1", .city = 3, .ostan = 2, .sex = 1};
    const UlmoraUser full{.Username = "ali",
                          .Password = "pass1",
                          .Email = "a@b.co",
                          .FirstName = "F",
                          .LastName = "L",
                          .PhoneNumber = "09",
                          .city = 3,
                          .ostan = 2,
                          .sex = 0};
    const auto ignore = [](auto&) {};
    // The expected bodies are built here, from the token and id in use, before the first request
    // goes out. They stay right only as long as no reply changes the current user.
    const struct {
        const char* endpoint;
        std::function<void()> send;
        Json body;
    } rows[] = {
        {"Login", [&] { bare.LoginInBackground(nullptr, ignore); },
         Json::object({{"username", "ali"}, {"password", "pass1"}})},
        {"ForgotPassword", [&] { full.ForgotPasswordInBackground(nullptr, ignore); },
         Json::object({{"email", "a@b.co"}})},
        {"authrecovery", [&] { full.authrecoveryInBackground("77", nullptr, ignore); },
         Json::object({{"email", "a@b.co"}, {"code", "77"}, {"newpassword", "pass1"}})},
        {"ChangePassword", [&] { bare.ChangePasswordInBackground("old1", nullptr, ignore); },
         Json::object(
             {{"api_token", own.token}, {"userId", own.UserId}, {"oldPassword", "old1"}, {"newPassword", "pass1"}})},
        {"CompleteRegistration", [&] { bare.CompleteRegistrationInBackgrond(nullptr, ignore); },
         Json::object({{"api_token", own.token},
                       {"userid", own.UserId},
                       {"username", "ali"},
                       {"password", "pass1"},
                       {"additionalFields", Json::object({{"city", 3}, {"ostan", 2}, {"sex", 1}})}})},
        {"CompleteRegistration", [&] { full.CompleteRegistrationInBackgrond(nullptr, ignore); },
         Json::object({{"api_token", own.token},
                       {"userid", own.UserId},
                       {"username", "ali"},
                       {"password", "pass1"},
                       {"email", "a@b.co"},
                       {"additionalFields", Json::object({{"firstName", "F"},
                                                          {"lastName", "L"},
                                                          {"phoneNumber", "09"},
                                                          {"city", 3},
                                                          {"ostan", 2},
                                                          {"sex", 0}})}})},
        {"UpdateUser", [&] { full.UpdateUserInBackground(nullptr, ignore); },
         Json::object({{"userId", own.UserId},
                       {"api_token", own.token},
                       {"firstName", "F"},
                       {"lastName", "L"},
                       {"phoneNumber", "09"},
                       {"email", "a@b.co"},
                       {"additionalFields", Json::object({{"city", 3}, {"ostan", 2}, {"sex", 0}})}})},
        {"UpdateUser", [&] { bare.UpdateUserInBackground(nullptr, ignore); },
         Json::object({{"userId", own.UserId},
                       {"api_token", own.token},
                       {"additionalFields", Json::object({{"city", 3}, {"ostan", 2}, {"sex", 1}})}})},
        {"Register", [&] { full.RegisterInBackground(nullptr, ignore); },
         Json::object(
             {{"username", "ali"},
              {"password", "pass1"},
              {"additionalFields",
               Json::object(
                   {{"firstName", "F"}, {"lastName", "L"}, {"phoneNumber", "09"}, {"city", 3}, {"ostan", 2}})}})},
    };
    // Every answer is refused, so that no call replaces the account whose token the rows expect.
    session.wire().tamper = [](const Wire::Call&, int& status, std::string& content) {
        status = 500;
        content = "";
    };
    for (const auto& [endpoint, send, body] : rows) {
        SCOPED_TRACE(endpoint);
        send();
        session.wait(0.3f);
        const Wire::Call& sent = session.wire().calls.back();
        EXPECT_EQ(sent.function, endpoint);
        // Compares texts, so a key in another place fails just like a wrong value. The two update
        // rows differ in their first key from the password change, which puts the token before the
        // user id.
        EXPECT_EQ(sent.body.dump(), body.dump());
    }
    session.wire().tamper = {};
}

TEST_F(Login, TheFirstSquadHasOneStarFromHomeAndOneFromAbroad) {
    start(R"({"wins":5})");
    // The cards are removed on both sides, in the game and in the server's account, so that what
    // is counted at the end can come only from the new draw.
    Authorization::INS->user.MyTeam.players.clear();
    session.server().withAccount(ownId(),
                                 [](backend::Account& account) { account.profile.set("players", Json::array()); });
    session.wire().state = NetState::down;
    Authorization::INS->GetFirstPlayer();
    session.until("Okbtn");
    // A draw that the server did not take is not the user's, and only the box's answer draws again.
    EXPECT_TRUE(Authorization::INS->user.MyTeam.players.empty());
    EXPECT_THAT(session.textsOf("MessageBox"), Contains(localized("MSG_networkproblem")));
    EXPECT_FALSE(session.find("MessageBox/window/close").has_value());
    EXPECT_FALSE(isShown(Connector::ins->loading));
    session.wire().state = NetState::ok;
    session.tap("Okbtn");
    session.until("inputUserName");

    // Cards are grouped by two questions: is it a star, and is its nation "IRI". One star must
    // come from each side, and five cards must be neither stars nor from home.
    std::multiset<std::pair<bool, bool>> kinds;
    for (const PlayerPtr& card : Authorization::INS->user.MyTeam.players)
        kinds.emplace(card->IsStar, card->nation == "IRI");
    EXPECT_EQ(kinds.count({true, true}), 1u);
    EXPECT_EQ(kinds.count({true, false}), 1u);
    EXPECT_EQ(kinds.count({false, false}), 5u);
    agree(session);
}

// The second user exists on the server alone, as a guest made by a direct request, and speaks
// through a raw socket. The test goes from the friend request and its acceptance to messages both
// ways, then refuses to end the friendship, and at last opens the chat again with the wire down.
TEST_F(Login, AChatShowsBothSidesAndSurvivesALostSocket) {
    start();
    backend::Server& server = session.server();
    UlmoraUser other;
    other.FromJson(Json::parse(server.handle("/kzl19/v1/LoginAsGuest", R"({"deviceSn": "other"})").body)["data"]);
    const auto socket = server.connect();
    const auto emit = [&](const char* name, const Json& data) {
        socket->send(SocketPacket::event(name, data).encode());
    };
    socket->send("40");
    // The socket has to name its user first, since the friend request and the message that follow
    // do not say who sends them.
    emit("setUserId", Json::object({{"userid", other.UserId}, {"api_token", other.token}}));

    std::string id;
    // Accepts the request and keeps its relation id in `id`, which the message and the chat window
    // below need. The short wait after the request gives this listener time to run before `id` is
    // used.
    UlmoraChat::ins->listener_RequestFriend = [&](const Json& data) {
        UlmoraChat::AcceptFriend(id = data["rel_id"].asString(), [](auto&&) {});
    };
    emit("FriendRequest", Json::object({{"friend_userid", ownId()}}));
    session.wait(0.2f);
    emit("SendMsg", Json::object({{"rel_id", id}, {"msg", "سلام"}}));

    Ref<ChatWindows> chat;
    ObjectPooling::ins->open("ChatWindows", [&](Node& window) { (chat = window.get<ChatWindows>())->Init(id, other); });
    session.until("\"سلام\"");
    // An empty message is not sent.
    session.tap("send");
    session.wait(1);
    // The one message is the friend's greeting. A tap on send with an empty field must add nothing
    // to it.
    EXPECT_EQ(chat->ALLMsg.size(), 1u);
    session.tap("MSGBox");
    session.type("درود");
    session.tap("send");
    session.until("My_Obj");
    EXPECT_THAT(session.textsOf("My_Obj"), Contains("درود"));
    EXPECT_THAT(session.textsOf("Friend_Obj"), Contains("سلام"));
    // The second message is the user's own. Its date is stored under the id of this chat as the
    // latest one, so the user's own messages count there as well as the friend's.
    EXPECT_EQ(store().getString("LastMSG:" + id), chat->ALLMsg.at(1).date);
    session.shot("chat");

    EXPECT_FALSE(chat->IsVIPChat);

    // Ending the friendship asks first, with no way round the question; no keeps the window.
    chat->RemoveFriend();
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), Contains("آیا مایل به حذف دوست خود هستید؟"));
    EXPECT_FALSE(session.find("MessageBox/window/close").has_value());
    session.tap("btnNo");
    session.wait(0.5f);
    EXPECT_FALSE(session.find("MessageBox").has_value());
    EXPECT_TRUE(chat->node().isActiveInTree());

    // The flag is switched on by hand, so that finding it off shows that `Init` resets it even
    // when the server cannot be reached. The failure then has to end in a box with the loading
    // sign gone.
    chat->FrVIPCht->setActive(true);
    session.wire().state = NetState::down;
    chat->Init(id, other);
    EXPECT_FALSE(chat->FrVIPCht->isActive());
    session.until("Okbtn");
    EXPECT_FALSE(isShown(Connector::ins->loading));
}

// A refused step of the recovery says why and keeps the window with what was typed; the user name of the first step
// is the one that logs in at the end.
TEST_F(Login, ARecoveryStepThatFailsKeepsTheWindowAndTheFirstStepsNameLogsIn) {
    start();
    Ref<RecoverPass> window;
    ObjectPooling::ins->implant_recoverPass([&](RecoverPass& opened) {
        window = &opened;
        opened.Init();
    });
    session.wait(0.5f);
    const auto inputText = [&](const char* input) { return session.textsOf(input); };
    // Leaves by the close button rather than OK, so closing a box must not take the recovery
    // window or its inputs away.
    const auto answerBox = [this](const std::string& text) {
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), Contains(text));
        session.tap("MessageBox/window/close");
        session.wait(0.5f);
    };
    // The server's next answer to a function, the button that sends it, and the box that it shows.
    const auto sendAnswered = [&](const char* function, int status, const char* body, const char* button,
                                  const std::string& text) {
        answer(function, status, body);
        session.tap(button);
        answerBox(text);
    };
    session.tap("Email_txt");
    session.type("a@b.co");
    sendAnswered("ForgotPassword", 404, R"({"status":"notfound"})", "send", "کاربری با این ایمیل پیدا نشد");
    ASSERT_TRUE(window);
    EXPECT_THAT(inputText("Email_txt"), Contains("a@b.co"));
    // The fields for the code and the new password belong to the second step, which must stay
    // hidden until the address has been accepted.
    EXPECT_FALSE(session.find("Chenge_Root").has_value());

    sendAnswered("ForgotPassword", 200, R"({"username":"first"})", "send",
                 "یک کد به ایمیل شما ارسال شد. لطفا ایمیل خود را بررسی کنید");
    session.tap("authrecovery_Code");
    session.type("123");
    session.tap("authrecovery_newpss");
    session.type("abc1");
    session.tap("authrecovery_repass");
    session.type("abc1");
    sendAnswered("authrecovery", 403, R"({"status":"wrong"})", "submit", "کد ارسال شده اشتباه است");
    ASSERT_TRUE(window);
    EXPECT_THAT(inputText("authrecovery_Code"), Contains("123"));

    answer("authrecovery", 200, "{}");
    session.tap("submit");
    session.wait(1);
    // The user typed an e-mail address but no user name. "first" comes from the reply to the first
    // step, so the window has to remember it through the refused code and use it with the new
    // password.
    EXPECT_EQ(session.wire().lastBody("Login"), Json::object({{"username", "first"}, {"password", "abc1"}}));
    session.wire().tamper = {};
}

// An account window whose request is refused says why and stays open with what was typed.
TEST_F(Login, AnAccountWindowWhoseRequestFailsStaysWithItsInputs) {
    start();
    const std::string network = localized("MSG_networkproblem");
    const auto fill = [this](std::initializer_list<std::pair<const char*, const char*>> inputs) {
        for (const auto& [input, text] : inputs) {
            session.tap(input);
            session.type(text);
        }
    };
    struct Refusal {
        int status;
        const char* content;
        std::string box;
    };
    // Tries a list of refusals on one open window. The inputs are filled once before and not typed
    // again, so each further submit that sends a request also proves that the form kept what it
    // needs. `kept` lists the inputs whose text is compared directly; the password fields are not
    // among them.
    const auto refuseEach = [&](const char* window, const char* function, const std::vector<Refusal>& refusals,
                                const std::vector<std::pair<const char*, const char*>>& kept) {
        SCOPED_TRACE(window);
        for (const auto& [status, content, box] : refusals) {
            SCOPED_TRACE(box);
            answer(function, status, content);
            const long before = calls(function);
            session.tap("submit");
            session.until("MessageBox");
            EXPECT_EQ(calls(function), before + 1);
            EXPECT_THAT(session.textsOf("MessageBox"), Contains(box));
            EXPECT_FALSE(isShown(Connector::ins->loading));
            session.tap("MessageBox/window/close");
            session.wait(0.5f);
            const Ref<Node> open = ObjectPooling::ins->lastOpened(window);
            // A failure here leaves this lambda and not the whole test, so the windows that follow
            // are still tried.
            ASSERT_TRUE(open && open->isActiveInTree());
            for (const auto& [input, text] : kept) EXPECT_THAT(session.textsOf(input), Contains(text)) << input;
        }
        ObjectPooling::ins->lastOpened(window)->getInTree<IClosabeUI>(Search::All)->Close();
        session.wait(0.5f);
    };

    ObjectPooling::ins->implant_registerWin();
    session.wait(0.5f);
    fill({{"RegisterUsername", "arash1"}, {"RegisterPassword", "abc1"}, {"RegisterRe_Password", "abc1"}});
    refuseEach("Register", "CompleteRegistration",
               {{409, R"({"status":"username"})", "نام کاربری تکراری است. لطفا یک نام دیگر انتخاب کنید"},
                {409, R"({"status":"email"})", "ایمل وارد شده قبلا ثبت شده است. لطفا یک ایمیل دیگر وارد کنید"},
                {409, R"({"status":"other"})", "نام کاربری یا ایمیل وارد شده قبلا ثبت شده است"},
                {500, "", network}},
               {{"RegisterUsername", "arash1"}});

    // Only a registered user changes a password.
    UlmoraBackEnd::Ins->CurrentUser.Guest = false;
    ObjectPooling::ins->open("ChengePass", [](Node& opened) { opened.getInTree<ChengePass>(Search::All)->Init(); });
    session.wait(0.5f);
    fill({{"ChengPass_OldPass", "old1"}, {"ChengPass_NewPassword", "abc1"}, {"ChengPass_Re_Password", "abc1"}});
    refuseEach("ChengePass", "ChangePassword", {{403, "", "رمز قدیمی اشتباه است"}, {500, "", network}}, {});

    ObjectPooling::ins->implant_UpdateUserWin();
    session.wait(0.5f);
    fill({{"RegisterEmail", "new@b.co"}});
    // Both statuses are expected to show the same message, the one about the e-mail address; this
    // window has no separate text for a failed request.
    refuseEach("UpdateUser", "UpdateUser",
               {{409, "", localized("MSG_email_conflit")}, {500, "", localized("MSG_email_conflit")}},
               {{"RegisterEmail", "new@b.co"}});
    session.wire().tamper = {};
}

TEST_F(Login, AGuestSharesTheirShareIdAndOddPlacesReadAsNotSet) {
    start();
    // The share is recorded by the harness phone instead of leaving the game. The text must hold
    // the guest's share id, and the picture is a file path whose content must decode as an image.
    invitefriend::shareinvitefriend();
    const Json shared = phone().recorded("share").at(0);
    EXPECT_THAT(shared["text"].asString(), HasSubstr(Authorization::INS->user.shareId));
    EXPECT_TRUE(Bitmap::decode(readFile(shared["picture"].asString()).value_or("")));
    EXPECT_EQ(CityMainDB::ins->GetCity(7, 0), "تهران");
    // An index below the first entry and one far past the last must both give the text for "not
    // set" instead of reading outside the lists. The city and the province are joined, so the text
    // is expected twice.
    for (const int odd : {-1, 99})
        EXPECT_EQ(CityMainDB::ins->GetCity(7, odd) + CityMainDB::ins->GetOstan(odd), "مشخص نشدهمشخص نشده");
}

TEST(AccountForms, TheFirstFailingCheckWins) {
    const std::string_view persianName = "نام کاربری نمی تواند فارسی باشد",
                           persianPassword = "رمز عبور نمی تواند فارسی باشد",
                           badName = "نام کاربری وارد شده قابل قبول نیست",
                           badPassword = "رمز عبور وارد شده قابل قبول نیست",
                           notRepeated = "رمز عبور و تکرار رمز عبور یکی نیست";
    // The order of the checks shows in rows with several faults: a Persian name with no password
    // counts as incomplete, and with a password of "a b" it is the name that is reported. Names
    // pass at 3 and 18 letters and fail at 2 and 19; passwords pass at 3 and fail at 2 and 15. An
    // empty e-mail is accepted, a filled one has to pass its check.
    const struct {
        const char *username, *password, *repeat, *email;
        std::string_view problem;
    } registrations[] = {
        {"", "abc", "abc", "", kIncompleteForm},
        {"ali", "abc", "", "", kIncompleteForm},
        {"علی", "", "", "", kIncompleteForm},
        {"علی", "a b", "x", "", persianName},
        {"ali", "رمز", "رمز", "", persianPassword},
        {"al", "abc", "abc", "", badName},
        {"_ali", "abc", "abc", "", badName},
        {"ali.", "abc", "abc", "", badName},
        {"a_.li", "abc", "abc", "", badName},
        {"a b", "abc", "abc", "", badName},
        {"abcdefghijklmnopqrs", "abc", "abc", "", badName},
        {"abcdefghijklmnopqr", "abc", "abc", "", ""},
        {"abc_1.x", "abc", "abc", "", ""},
        {"ali", "a b", "a b", "", badPassword},
        {"ali", "ab$*", "ab$*", "", badPassword},
        {"ali", "abcdefghijklmno", "abcdefghijklmno", "", badPassword},
        {"ali", "ab", "ab", "", badPassword},
        {"ali", "abc", "abd", "", notRepeated},
        {"ali", "abc", "abc", "a@b", kBadEmail},
        {"ali", "abc", "abc", "a@x.museum", kBadEmail},
        {"ali", "abc", "abc", "a.b@x.co.uk", ""},
    };
    for (const auto& [username, password, repeat, email, problem] : registrations)
        EXPECT_EQ(registrationProblem(username, password, repeat, email), problem) << username << " " << password;

    // Changing a password is judged more loosely than choosing one at registration: a space, 15
    // letters and "$*" are accepted here, and just the Persian one is refused for its characters.
    // A missing repeat counts as a mismatch, not as missing input, and being a guest is checked
    // before anything else.
    const struct {
        bool guest;
        const char *old, *password, *repeat;
        std::string_view problem;
    } changes[] = {
        {true, "old", "abc", "abc", "کاربر مهمان نمیتواند رمز عبور خود را عوض کند"},
        {false, "", "abc", "abc", "اطلاعات را وارد کنید"},
        {false, "old", "", "", "اطلاعات را وارد کنید"},
        {false, "old", "رمز", "رمز", persianPassword},
        {false, "old", "abc", "", "تکرار کلمه عبور یکی نیست"},
        {false, "old", "a b", "a b", ""},
        {false, "old", "abcdefghijklmno", "abcdefghijklmno", ""},
        {false, "old", "ab$*", "ab$*", ""},
    };
    for (const auto& [guest, old, password, repeat, problem] : changes)
        EXPECT_EQ(passwordChangeProblem(guest, old, password, repeat), problem) << old << " " << password;

    // Recovery keeps the length limits of registration, so "ab" and 15 letters are refused. A
    // password with a space gets the message about Persian letters here, while registration calls
    // it unacceptable.
    const struct {
        const char *code, *password, *repeat;
        std::string_view problem;
    } recoveries[] = {
        {"", "abc", "abc", kIncompleteForm},  {"1", "abc", "", kIncompleteForm},
        {"1", "a b", "a b", persianPassword}, {"1", "رمز", "رمز", persianPassword},
        {"1", "ab", "ab", badPassword},       {"1", "abcdefghijklmno", "abcdefghijklmno", badPassword},
        {"1", "abc", "abd", notRepeated},     {"1", "abc", "abc", ""},
    };
    for (const auto& [code, password, repeat, problem] : recoveries)
        EXPECT_EQ(recoveryProblem(code, password, repeat), problem) << code << " " << password;
}

TEST(Acknowledgements, TheFirstArgumentReachesTheCallerAsTextOrAsJson) {
    // The two forms differ for strings alone. As text, "ok" loses its quotes, and a string that
    // holds JSON comes out as that JSON, ready to be parsed; as JSON it keeps its quotes and
    // escapes. An object or false looks the same in both, arguments after the first are ignored,
    // and an empty list gives empty text.
    const struct {
        const char* arguments;
        const char* asText;
        const char* asJson;
    } cases[] = {
        {R"(["ok"])", "ok", R"("ok")"},
        {R"(["[{\"msg\":\"hi\"}]"])", R"([{"msg":"hi"}])", R"("[{\"msg\":\"hi\"}]")"},
        {R"([{"a":1},"second"])", R"({"a":1})", R"({"a":1})"},
        {R"([false])", "false", "false"},
        {"[]", "", ""},
    };
    for (const auto& [arguments, asText, asJson] : cases) {
        EXPECT_EQ(firstArgumentAsText(Json::parse(arguments)), asText) << arguments;
        EXPECT_EQ(firstArgumentAsJson(Json::parse(arguments)), asJson) << arguments;
    }
}

TEST(BackendClient, KeepsSecretsOutOfTheLogAndBearsAnyAddressPage) {
    const Json reply =
        Json::parse(R"({"data":[{"api_token":"t","user":{"oldPassword":"p","newpassword":"p","name":"n"}}]})");
    // The secret keys sit at two depths, inside an array and inside an object within it, so the
    // removal has to go all the way down. The objects around them stay, and so does the harmless
    // name.
    EXPECT_EQ(withoutSecrets(reply).dump(), R"({"data":[{"user":{"name":"n"}}]})");
    EXPECT_EQ(addressOnPage("<body>Address: 10.0.0.1</body>"), "10.0.0.1");
    // An address counts only if it is followed by a tag. A page that breaks off after "Address:
    // cut" gives nothing rather than a piece that might be incomplete.
    for (const char* odd : {"", "<html>", "Address: cut"}) EXPECT_EQ(addressOnPage(odd), "");
}

}  // namespace
}  // namespace pertasa::harness
