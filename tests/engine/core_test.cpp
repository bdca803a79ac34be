/*
 * Checks the engine's basic parts: reading and writing JSON, random numbers, rotations, text
 * rules, socket frames, and the files that keep settings and stores. Most tests are plain calls
 * with edge values. Those on files share a fixture that gives them a temporary folder, and they
 * damage, limit or lock what lies in it before they look at the result.
 */
#include <csignal>
#include <fstream>

#include <sys/resource.h>

#include "engine/core/account_rules.h"
#include "engine/core/key_value_store.h"
#include "engine/core/settings_file.h"
#include "engine/core/socket_packet.h"
#include "engine/core/strings.h"
#include "tests/engine/fixture.h"

namespace pertasa {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Lime follows Date and so has the value 6, which the reading test below relies on.
PERTASA_ENUM(Fruit, Fig, Date = 5, Lime);

TEST(Json, ReadsWhatIsAbsentOrOfAnotherKind) {
    const Json json =
        Json::parse(R"({"five":"5","n":5,"no":null,"yes":true,"half":2.9,"big":1e30,"fruit":6,"list":[1]})");
    // Values of another kind are converted: 2.9 is cut to 2, and 1e30 stops at INT_MAX. A null
    // counts as absent, and a path through missing members ends in the given default.
    EXPECT_EQ(json["five"].asInt(), 5);
    EXPECT_EQ(json["n"].asString(), "5");
    EXPECT_EQ(json["yes"].asInt(), 1);
    EXPECT_TRUE(json["n"].asBool());
    EXPECT_EQ(json["half"].asInt(), 2);
    EXPECT_EQ(json["big"].asInt(), INT_MAX);
    EXPECT_EQ(json["fruit"].asEnum<Fruit>(), Fruit::Lime);
    EXPECT_FALSE(json.has("no"));
    EXPECT_EQ(json["list"][7]["deep"]["deeper"].asInt(-1), -1);
    EXPECT_EQ(json["n"].begin(), json["n"].end());
}

TEST(Json, WritesInOrderWithExactNumbers) {
    // The whole number is 2^53 + 1, which a double cannot hold, and 0.1f must not be written with
    // the digits of its double value. JSON has no NaN, so null stands for it.
    const Json json =
        Json::object({{"z", 9007199254740993}, {"a", 0.1f}, {"e", Fruit::Date}, {"t", "س\"\n\x01"}, {"nan", NAN}});
    EXPECT_EQ(json.dump(), R"({"z":9007199254740993,"a":0.1,"e":"Date","t":"س\"\n\u0001","nan":null})");
    EXPECT_EQ(Json::parse(json.dump()), json);
    // The text ends in half a UTF-8 character, and what is written must still parse.
    EXPECT_TRUE(Json::tryParse(Json("cut \xD8").dump()));
}

TEST(Json, DetectsWhatIsNotJson) {
    // The 100000 brackets would exhaust the stack of a parser that recurses without a limit.
    for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("gemneed"),
                                    std::string("\"\xFF\""), std::string(100000, '[')}) {
        EXPECT_FALSE(Json::tryParse(text)) << text.substr(0, 20);
    }
}

TEST(Random, WholeNumbersExcludeTheTopAndBearOddBounds) {
    Random random(7);
    std::set<int> forward, reversed;
    // 200 draws make it practically certain that each of the three values appears. The first bound
    // is included and the second is not, in either direction.
    for (int i = 0; i < 200; ++i) {
        forward.insert(random.range(2, 5));
        reversed.insert(random.range(-2, -5));
    }
    EXPECT_EQ(forward, (std::set{2, 3, 4}));
    EXPECT_EQ(reversed, (std::set{-4, -3, -2}));
    EXPECT_EQ(random.range(3, 3), 3);
}

TEST(Math, IsLeftHandedAndSinglePrecision) {
    EXPECT_NEAR((fromEuler({0, 90, 0}) * kForward).x, 1, 1e-5);
    EXPECT_NEAR((fromEuler({90, 0, 0}) * kForward).y, -1, 1e-5);
    // Angles come back between 0 and 360, so -20 returns as 340.
    EXPECT_NEAR(glm::distance(toEuler(fromEuler({-20, 200, 30})), Vec3(340, 200, 30)), 0, 1e-2);
    EXPECT_NEAR(glm::distance(toEuler(lookRotation({1, -1, 0})), Vec3(45, 90, 0)), 0, 1e-2);
    // In single precision 0.7f * 30 rounds to 21, while in double it stays just below and would be
    // cut to 20. The volatile keeps the product from being worked out at compile time.
    volatile float share = 0.7f;
    EXPECT_EQ(truncateToInt(share * 30), 21);
    EXPECT_EQ(truncateToInt(NAN), 0);
}

TEST(Strings, CountsAndRepairsUnicode) {
    // The two letters take one unit each and the emoji a surrogate pair.
    EXPECT_EQ(utf16Length("پا😍"), 4);
    EXPECT_EQ(encodeUtf8(decodeUtf8("پا😍a")), "پا😍a");
    // In turn: an overlong form, a surrogate, a cut character and a lone continuation byte.
    for (const char* broken : {"\xC0\x80", "\xED\xA0\x80", "\xE2\x82", "\x80"}) EXPECT_FALSE(isValidUtf8(broken));
}

TEST(AccountRules, FollowTheirPatterns) {
    // The longest good name has 18 characters and the last bad one 19.
    for (const char* good : {"abc", "abc_1.x", "a23456789012345678"}) EXPECT_TRUE(isValidUsername(good)) << good;
    for (const char* bad : {"ab", "_abc", "abc.", "a._b", "a b c", "علی", "a234567890123456789"})
        EXPECT_FALSE(isValidUsername(bad)) << bad;
    for (const char* good : {"a.b-c@mail.example.ir", "نام@x.com"}) EXPECT_TRUE(isValidEmail(good)) << good;
    for (const char* bad : {"a@b", "@b.ir", "a@b..ir", "a@b.c", "a@b.hello", "a@b@c.ir", "a b@c.ir"})
        EXPECT_FALSE(isValidEmail(bad)) << bad;
    EXPECT_TRUE(isValidPassword("رمزرمزرمزرمز"));
    EXPECT_FALSE(isValidPassword("has space"));
}

TEST(SocketPacket, RejectsBrokenFrames) {
    // The digits are a message, an event and then the acknowledgement id, 17.
    EXPECT_EQ(SocketPacket::decode(R"(4217["hi",{"a":1}])")->ackId, 17);
    for (const char* broken : {"", "9", "42", "42{}", "42[1]", "42[\"cut", "43[]", "42/other,[\"hi\"]"}) {
        EXPECT_FALSE(SocketPacket::decode(broken)) << broken;
    }
}

class Files : public EngineTest {
protected:
    TemporaryFolder folder;
    // The path is built from the folder, which must be declared first.
    Path file = folder.path() / "store.json";
};

TEST_F(Files, StoreIsOnDiskAtOnceAndPrivate) {
    KeyValueStore first(file);
    first.setString("name", "آرش");
    first.setFloat("volume", 0.3f);
    // The first store is still open, so its values can be seen only if every set wrote the file.
    const KeyValueStore second(file);
    EXPECT_EQ(second.getString("name"), "آرش");
    EXPECT_EQ(second.getFloat("volume"), 0.3f);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Files, DamagedStoresAreAllSetAside) {
    // The first text is cut JSON and the second is valid but no object. Each round leaves a
    // numbered copy, so the second does not overwrite the first.
    for (const char* rubbish : {"{\"cut", "[1]"}) {
        std::ofstream(file) << rubbish;
        KeyValueStore store(file);
        EXPECT_TRUE(store.all().empty());
        store.setInt("new", 1);
    }
    EXPECT_EQ(readFile(file.string() + ".damaged-1"), "{\"cut");
    EXPECT_EQ(readFile(file.string() + ".damaged-2"), "[1]");
}

TEST_F(Files, FullDiskLeavesTheOldStoreWhole) {
    KeyValueStore store(file);
    store.setInt("kept", 1);
    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    // Only the soft limit is lowered, so it can be raised again afterwards.
    const rlimit tiny{64, normal.rlim_max};
    // Going over the limit raises this signal, which would end the process. Ignored, it lets the
    // write fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    store.setString("large", std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &normal);

    EXPECT_EQ(readFile(file), R"({"kept":1})");
    EXPECT_THAT(warnings, testing::ElementsAre(HasSubstr("could not be written")));
    store.setString("large", std::string(1000, 'x'));
    EXPECT_TRUE(KeyValueStore(file).has("large"));
}

TEST_F(Files, BrokenFilesNameTheirLine) {
    Json settings = Json::object({{"TestMode", false}});
    // The cases are broken syntax, an unknown name and a number where a boolean belongs.
    for (const auto& [text, message] : {std::pair{"{\n\"TestMode\": oops }", "line 2"},
                                        {"{\n\n\"Typo\": 1}", "store.json:3: unknown"},
                                        {"{\n\"TestMode\": 1}", "store.json:2"}}) {
        std::ofstream(file) << text;
        EXPECT_THAT([&] { overlaySettings(settings, file); }, ThrowsMessage<ContentError>(HasSubstr(message)));
    }
}

TEST_F(Files, AFolderHasOneHolderAtATime) {
    // The optional lets the test release the lock midway. A second holder is refused even within
    // the same process.
    std::optional<FolderLock> first(std::in_place, folder.path());
    EXPECT_THROW(FolderLock{folder.path()}, std::runtime_error);
    first.reset();
    EXPECT_NO_THROW(FolderLock{folder.path()});
}

}  // namespace
}  // namespace pertasa
