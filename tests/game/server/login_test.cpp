#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/socket_packet.h"
#include "engine/device/phone.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/message_system.h"
#include "game/server/account_forms.h"
#include "game/server/account_windows.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/server/chat_window.h"
#include "game/server/gift_windows.h"
#include "game/shop/shop_menu.h"

namespace pertasa::harness {
namespace {

using testing::Contains;
using testing::HasSubstr;

class Login : public testing::Test {
protected:
    void start(std::string_view json = R"({"wins":5})") { given(session, Json::parse(json)); }
    /// Replaces every answer to one function.
    void answer(const std::string& function, int status, const std::string& content) {
        session.wire().tamper = [=](const Wire::Call& call, int& sentStatus, std::string& sentContent) {
            if (call.function == function) std::tie(sentStatus, sentContent) = std::pair(status, content);
        };
    }
    long calls(std::string_view function) {
        return std::ranges::count(session.wire().calls, function, &Wire::Call::function);
    }
    static std::string ownId() { return UlmoraBackEnd::Ins->CurrentUser.UserId; }

    Session session;
};

TEST_F(Login, AnUnreadableLoadAsksToTryAgainAndLosesNothing) {
    start();
    const Json before = state(session);
    for (const char* function : {"get_RemoteConfig", "get_user_profile"}) {
        for (const auto& [status, content] :
             {std::pair{500, ""}, {200, ""}, {200, "{\"profile\":{\"co"}, {200, "[1]"}}) {
            answer(function, status, content);
            session.restart();
            session.until("Okbtn");
            EXPECT_FALSE(isShown(Connector::ins->loading));
            session.wire().tamper = {};
            session.tap("Okbtn");
            waitForMenu(session);
            EXPECT_EQ(state(session), before) << function << " " << content;
        }
    }
}

TEST_F(Login, AFailedMigrationIsNotRepeatedUnasked) {
    answer("migrateV2", 500, "");
    EXPECT_THROW(start(R"({"wins":5,"profile":{"migrate":0}})"), Failure);
    EXPECT_EQ(calls("migrateV2"), 1);
    session.wire().tamper = {};
    session.tap("Okbtn");
    waitForMenu(session);
}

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
    EXPECT_EQ(calls("LoginAsGuest") + calls("get_user_profile") - profileLoads, 0);
    EXPECT_EQ(store().getString("CurrentUser"), stored);
}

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

TEST_F(Login, TheClockRunsFromTheServersTimeAndTheSocketReturnsByItself) {
    start();
    session.wire().state = NetState::down;
    session.wait(10);
    EXPECT_FALSE(UlmoraRealTimeClient::ins->IsConnect);
    session.wire().state = NetState::ok;
    session.wait(2);
    EXPECT_NEAR(serverNow(), wallClock().now(), 2);
    std::string online;
    UlmoraRealTimeClient::ins->userState(ownId(), [&](const std::string& answer) { online = answer; });
    session.step();
    EXPECT_EQ(online, "[true]");
}

TEST_F(Login, TheSocketNamesTheUserOnReconnectingOnlyOnceTheSplashIsGone) {
    start();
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
    EXPECT_EQ(calls("get_user_profile"), 2);
    EXPECT_EQ(inbox.Allmsg.size(), 1u);
}

TEST_F(Login, OnlyAnAnsweredShopOfferRequestReplacesTheShopsOffersAndEitherWayTheDayMatchesFollow) {
    start(R"({"wins":40,"level":5})");
    const Json offers = Json::parse(R"([{"id":"kept"}])");
    answer("GetServerShopOffer", 200, offers.dump());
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
    session.wire().tamper = [](const Wire::Call& call, int&, std::string& content) {
        if (call.function != "get_user_profile") return;
        Json reply = Json::parse(content);
        reply.edit("serverdata").set("lastversion", Json::parse(R"({"CafeVersion":"1.1","Changelog":["تازه"]})"));
        content = reply.dump();
    };
    start(R"({"wins":5,"profile":{"isban":true}})");
    EXPECT_THAT(session.textsOf("lastVersionCtrl"), Contains(" - تازه"));
    session.until("BanObj");

    session.wire().tamper = {};
    start(R"({"wins":5,"gem":1,"profile":{"tpoint":150}})");
    session.until("convert");
    session.tap("convert");
    agree(session);
    session.wait(1);
    EXPECT_EQ(state(session)["device"]["gem"].asInt(), 11);
}

TEST_F(Login, TheFirstSquadHasOneStarFromHomeAndOneFromAbroad) {
    start(R"({"wins":5})");
    Authorization::INS->user.MyTeam.players.clear();
    session.server().withAccount(ownId(),
                                 [](backend::Account& account) { account.profile.set("players", Json::array()); });
    session.wire().state = NetState::down;
    Authorization::INS->GetFirstPlayer();
    session.until("Okbtn");
    session.wire().state = NetState::ok;
    session.tap("Okbtn");
    session.until("inputUserName");

    std::multiset<std::pair<bool, bool>> kinds;
    for (const PlayerPtr& card : Authorization::INS->user.MyTeam.players)
        kinds.emplace(card->IsStar, card->nation == "IRI");
    EXPECT_EQ(kinds.count({true, true}), 1u);
    EXPECT_EQ(kinds.count({true, false}), 1u);
    EXPECT_EQ(kinds.count({false, false}), 5u);
    agree(session);
}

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
    emit("setUserId", Json::object({{"userid", other.UserId}, {"api_token", other.token}}));

    std::string id;
    UlmoraChat::ins->listener_RequestFriend = [&](const Json& data) {
        UlmoraChat::AcceptFriend(id = data["rel_id"].asString(), [](auto&&) {});
    };
    emit("FriendRequest", Json::object({{"friend_userid", ownId()}}));
    session.wait(0.2f);
    emit("SendMsg", Json::object({{"rel_id", id}, {"msg", "سلام"}}));

    Ref<ChatWindows> chat;
    ObjectPooling::ins->open("ChatWindows", [&](Node& window) { (chat = window.get<ChatWindows>())->Init(id, other); });
    session.until("\"سلام\"");
    session.tap("MSGBox");
    session.type("درود");
    session.tap("send");
    session.until("My_Obj");
    EXPECT_THAT(session.textsOf("My_Obj"), Contains("درود"));
    EXPECT_THAT(session.textsOf("Friend_Obj"), Contains("سلام"));
    EXPECT_EQ(store().getString("LastMSG:" + id), chat->ALLMsg.at(1).date);
    session.shot("chat");

    EXPECT_FALSE(chat->IsVIPChat);

    chat->FrVIPCht->setActive(true);
    session.wire().state = NetState::down;
    chat->Init(id, other);
    EXPECT_FALSE(chat->FrVIPCht->isActive());
    session.until("Okbtn");
    EXPECT_FALSE(isShown(Connector::ins->loading));
}

TEST_F(Login, AGuestSharesTheirShareIdAndOddPlacesReadAsNotSet) {
    start();
    invitefriend::shareinvitefriend();
    const Json shared = phone().recorded("share").at(0);
    EXPECT_THAT(shared["text"].asString(), HasSubstr(Authorization::INS->user.shareId));
    EXPECT_TRUE(Bitmap::decode(readFile(shared["picture"].asString()).value_or("")));
    EXPECT_EQ(CityMainDB::ins->GetCity(7, 0), "تهران");
    for (const int odd : {-1, 99})
        EXPECT_EQ(CityMainDB::ins->GetCity(7, odd) + CityMainDB::ins->GetOstan(odd), "مشخص نشدهمشخص نشده");
}

TEST(AccountForms, TheFirstFailingCheckWins) {
    EXPECT_EQ(registrationProblem("علی", "", "", ""), kIncompleteForm);
    EXPECT_THAT(std::string(registrationProblem("علی", "a b", "x", "")), HasSubstr("نام کاربری نمی تواند فارسی"));
    EXPECT_THAT(std::string(registrationProblem("ali", "a b", "x", "")), HasSubstr("قابل قبول نیست"));
    EXPECT_THAT(std::string(recoveryProblem("1", "a b", "a b")), HasSubstr("فارسی"));
    EXPECT_EQ(passwordChangeProblem(false, "old", "a b", "a b"), "");
    EXPECT_EQ(registrationProblem("ali", "abc", "abc", "a@b"), kBadEmail);
}

TEST(Acknowledgements, TheFirstArgumentReachesTheCallerAsTextOrAsJson) {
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
    EXPECT_EQ(withoutSecrets(reply).dump(), R"({"data":[{"user":{"name":"n"}}]})");
    EXPECT_EQ(addressOnPage("<body>Address: 10.0.0.1</body>"), "10.0.0.1");
    for (const char* odd : {"", "<html>", "Address: cut"}) EXPECT_EQ(addressOnPage(odd), "");
}

}  // namespace
}  // namespace pertasa::harness
