// Checks that hold for every registered function, so that a new one is covered without a word.

#include "backend/road.h"

#include <regex>

#include "tests/backend/fixture.h"
#include "tests/backend/hostile_values.h"

namespace pertasa::backend {
namespace {

/// Every short quoted word in the functions' sources, which includes every key that they read.
std::set<std::string> keysInUse() {
    std::set<std::string> keys;
    const std::regex word(R"re("(\w{1,24})")re");
    for (const Path& file : listFiles("src/backend", ".cpp")) {
        const std::string source = readFile(file).value();
        for (std::sregex_iterator match(source.begin(), source.end(), word); match != std::sregex_iterator(); ++match)
            keys.insert((*match)[1]);
    }
    return keys;
}

using Road = ServerTest;

TEST_F(Road, OnlyTheKnownEndpointsWorkWithoutAValidToken) {
    const std::set<std::string> open{"LoginAsGuest",   "Register",          "Login",
                                     "ForgotPassword", "authrecovery",      "get_RemoteConfig",
                                     "leaderboard",    "SendAnalyticEvent", "addscore"};
    for (const auto& [path, access] : Function::all()) {
        if (open.contains(Path(path).filename())) continue;
        for (const Json& token : {Json(), Json(""), Json(user.token + "0"), Json::array({user.token})}) {
            const Response response =
                server->handle(path, Json::object({{"api_token", token}, {"userid", user.id}}).dump());
            EXPECT_EQ(response.status, 401) << path;
            EXPECT_EQ(response.body, R"({"status":"invalid token"})") << path;
        }
    }
}

TEST_F(Road, WhatIsNotASmallJsonObjectIsRefused) {
    std::string manyKeys = "{";
    for (int i = 0; i < 20000; ++i) manyKeys += "\"" + std::to_string(i) + "\":0,";
    const std::string bodies[] = {"",
                                  "{",
                                  "[]",
                                  "null",
                                  "{\"a\":\"\xFF\"}",
                                  std::string(10000, '['),
                                  manyKeys + "\"z\":0}",
                                  "{\"a\":\"" + std::string(300000, 'x') + "\"}"};
    for (const auto& [path, access] : Function::all()) {
        for (const std::string& body : bodies) EXPECT_EQ(server->handle(path, body).status, 400) << path;
    }
    EXPECT_EQ(call("noSuchFunction").status, 404);
    const Json endless = Json::arrayOf(std::vector<Json>(50000, Json::object()));
    EXPECT_EQ(call("endmatch", Json::object({{"played", endless}}).dump()).status, 400);
}

TEST_F(Road, HostileBodiesNeverBreakTheServerOrReachAnotherAccount) {
    const User bystander = newGuest("second phone");
    const Account untouched = stored(bystander);
    give(R"({"players": [{"id": "FRA4", "level": 3, "Card": 1, "MySkill": [{"Type": "SRV_Fire", "Count": 2}]}]})");
    const std::set<std::string> keys = keysInUse();
    ASSERT_TRUE(keys.contains("winCoin"));

    for (const Json& value : hostileValues()) {
        // All keys at once stop at the first check, so each function also gets random handfuls of them.
        Random random(1);
        std::vector<Json> bodies(12, Json::object());
        for (const std::string& key : keys) {
            bodies[0].set(key, value.dump().size() > 200 ? Json() : value);
            bodies[random.range(1, 12)].set(key, value);
        }
        for (const auto& [path, access] : Function::all()) {
            for (Json body : bodies) {
                const Account before = stored(user);
                const Response response = server->handle(path, body.set("api_token", user.token).dump());
                const Account after = stored(user);
                ASSERT_LT(response.status, 500) << path << " with " << value.dump().substr(0, 40);
                ASSERT_TRUE(response.status == 200 || after == before) << path << " changed what it refused";
                for (const char* total : {"coin", "gem", "eCash", "xp"}) {
                    ASSERT_EQ(after.profile[total].asLong(),
                              std::clamp<std::int64_t>(after.profile[total].asLong(), 0, INT_MAX))
                        << path;
                }
            }
        }
    }
    EXPECT_TRUE(stored(bystander) == untouched);
    ok("get_user_profile");
}

/// Values of each field that the game never sends: another shape, and beyond the declared bounds.
std::vector<Json> outsideOf(const Field& field) {
    using Shape = Field::Shape;
    const Json badRow = Json::array({Json::object({{"id", "IRI1"}, {"count", -1}, {"Count", -1}, {"level", -1}})});
    switch (field.shape) {
        case Shape::Number: {
            std::vector<Json> values{Json(field.least - 1), "lots", Json::array()};
            if (field.most < INT_MAX) values.emplace_back(field.most + 1);
            return values;
        }
        case Shape::Text:
            return field.words.empty() ? std::vector<Json>{Json::array(), std::string(200, 'x')}
                                       : std::vector<Json>{Json::array(), "no such word"};
        case Shape::Flag: return {Json::object()};
        case Shape::Card: return {"IRI1", badRow[std::size_t{0}]};
        case Shape::Record: return {Json::array(), Json::object().set(field.words.at(0), Json::array())};
        case Shape::Played: return {"IRI1", Json::array({Json::object({{"id", "IRI1"}, {"MySkill", badRow}})})};
        case Shape::Sets: return {"IRI1", Json::array({Json::object({{"homeScore", -1}})})};
        case Shape::Items: return {"IRI1", Json::array({Json::object().set("sku", Json::array())})};
        default: return {"IRI1", Json::object(), badRow};
    }
}

/// Every field that a function declares is held to its shape before the function runs: a request with one field
/// outside it is refused whole, and changes nothing.
TEST_F(Road, AFieldOutsideItsDeclarationIsRefusedWhole) {
    give(R"({"gem": 1000, "coin": 1000, "eCash": 1000, "h2hKey": 1000})");
    int checked = 0;
    for (const auto& [path, access] : Function::all()) {
        const Fields* fields = Function::declaration(path);
        if (!fields) continue;
        for (const Field& field : *fields) {
            for (const Json& value : outsideOf(field)) {
                const Account before = stored(user);
                const Json body = Json::object({{std::string(field.name), value}, {"api_token", user.token}});
                const Response response = server->handle(path, body.dump());
                EXPECT_TRUE(response.status == 400 || response.status == 409)
                    << path << " took " << field.name << ": " << value.dump() << " with " << response.status;
                EXPECT_TRUE(stored(user) == before) << path << " changed what it refused";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace pertasa::backend
