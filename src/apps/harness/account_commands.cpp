// The commands that set an account up and compare the device with the server.

#include "apps/harness/account_commands.h"

#include <algorithm>

#include "backend/profile.h"
#include "backend/server.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/train_msg.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa::harness {

namespace {

/// Until then the pack offer does not open by itself, unless a script sets its time.
constexpr int kFarFuture = 2'000'000'000;
/// The wheel waits as it does after a turn, so that it does not open by itself and counts down as a player sees it.
constexpr int kSecondsToFreeTurn = 86400;
// From this many wins on, given marks every onboarding topic as done, so that no lesson interrupts
// the script.
constexpr int kOnboardingWins = 5;
// Limits in seconds for runUntil: the first for reaching the menu, the second for device and
// server to agree.
constexpr float kLongestStart = 20, kLongestCount = 6;

// A local static, so that a StatePart constructed during static initialisation in another file
// finds the list ready.
std::vector<StatePart::Describe>& extraParts() {
    static std::vector<StatePart::Describe> parts;
    return parts;
}

/// A first squad, and then further cards from the table until there are `count`.
Json someCardIds(const backend::Content& content, int count) {
    Json ids = Json::array();
    // Takes the first choice for every place, whatever the count. With 6 places, a count of 3
    // still gives 6 cards, and a count of 20 adds up to 14 from the table.
    for (const auto& [place, choices] : content.config["FirstTeamList"].members()) ids.push(choices[0]);
    for (const Json& card : content.cards) {
        // The search skips cards that the first squad already holds, so no id occurs twice.
        if (std::ssize(ids) < count && std::ranges::count(ids, card["id"]) == 0) ids.push(card["id"]);
    }
    return ids;
}

// Accepts a number of cards or an array whose entries are ids or objects with an id.
Json storedCards(const Json& wanted, int cardLevel) {
    const backend::Content content({});
    Json cards = Json::array();
    for (const Json& entry : wanted.isArray() ? wanted : someCardIds(content, wanted.asInt())) {
        Json card = backend::newCard(content, entry.isObject() ? entry["id"].asString() : entry.asString());
        card.set("level", cardLevel);
        // An entry's own members come last and win over the common level: with cardLevel 3, an
        // entry that says level 7 gets 7.
        for (const auto& [key, value] : entry.members()) card.set(key, value);
        cards.push(card);
    }
    return cards;
}

/// Enters the season and finishes the legendary road, whose windows would otherwise cover the home screen.
void seeAnnouncements(backend::Server& server, const Json& record) {
    // The ids of the season and the road are read from the server's own configuration, so they
    // match what it offers now.
    const Json config = Json::parse(server.handle("/kzl19/v1/get_RemoteConfig", "{}").body);
    const Json entry = Json::object({{"api_token", record["api_token"]}, {"seasonId", config["curraSeasion"]["id"]}});
    server.handle("/kzl19/v1/seasion_Submit", entry.dump());
    server.withAccount(record["userId"].asString(), [&](backend::Account& account) {
        account.profile.set("legendryRoad", Json::object({{"step", 5}, {"id", config["LegendryRoadSystem"]["id"]}}));
    });
}

void shape(backend::Account& account, const Json& wanted, std::int64_t now) {
    account.record.set("level", wanted["level"].asInt(1));
    account.profile.edit("MetaData").set("WinMatchCount", wanted["wins"].asInt()).set("LoginCount", 1);
    account.profile.set("players", storedCards(wanted["cards"], wanted["cardLevel"].asInt(1)));
    for (const char* total : {"coin", "gem", "eCash", "xp"}) {
        // A currency that the script does not name keeps the amount of a new account.
        if (wanted.has(total)) account.profile.set(total, wanted[total]);
    }
    // Written before the script's profile members, so that a script can still set its own time.
    account.profile.set("timeSpainlast", now + kSecondsToFreeTurn);
    // "MetaData" also holds the wins and the level, so a journey names only the members that it changes.
    for (const auto& [key, value] : wanted["profile"].members()) {
        if (key != "MetaData") {
            account.profile.set(key, value);
            continue;
        }
        // Edits the one member in place; replacing the whole object would lose the win count set
        // above.
        for (const auto& [member, inner] : value.members()) account.profile.edit(key).set(member, inner);
    }
    // What the server alone keeps, such as the bags that won matches have made due.
    for (const auto& [key, value] : wanted["secrets"].members()) account.secrets.set(key, value);
}

Json describeCards(const Json& serverForms) {
    std::vector<Json> cards(serverForms.begin(), serverForms.end());
    // Sorted by id, because the device and the server may hold the same cards in different orders.
    std::ranges::sort(cards, {}, [](const Json& card) { return card["id"].asString(); });
    Json described = Json::object();
    for (const Json& card : cards) {
        // The map puts the techniques in order of name, again so that both sides are described
        // alike. If a type occurs twice, the later count stands.
        std::map<std::string, int> uses;
        for (const Json& technique : card["MySkill"]) uses[technique["Type"].asString()] = technique["Count"].asInt();
        Json& entry =
            described.edit(card["id"].asString()).set("level", card["level"]).set("copies", card["Card"].asInt());
        for (const auto& [technique, count] : uses) entry.set(technique, count);
    }
    return described;
}

// Serves both sides, so a difference in the result is one of values and not of form.
Json describe(int level, const Json& profile) {
    Json state = Json::object({{"wins", profile["MetaData"]["WinMatchCount"]}, {"level", level}});
    for (const char* total : {"coin", "gem", "eCash"}) state.set(total, profile[total].asInt());
    return state.set("cards", describeCards(profile["players"]));
}

/// The first place where two documents differ.
std::string difference(const Json& device, const Json& server, const std::string& path = "") {
    // Goes through the members of both documents, since one that only the server has would not be
    // found among the device's.
    for (const Json* side : {&device, &server}) {
        for (const auto& [key, value] : side->members()) {
            // Descends into the first member that differs and extends the path. Coins of 90 and
            // 100 end as "/coin is 90 on the device and 100 on the server".
            if (device[key] != server[key])
                return difference(device[key], server[key], fmt::format("{}/{}", path, key));
        }
    }
    return fmt::format("{} is {} on the device and {} on the server", path, device.dump(), server.dump());
}

Json givenCommand(Session& session, Arguments& a) {
    const auto wanted = Json::tryParse(a.rest());
    if (!wanted || !wanted->isObject()) throw Failure("given takes a JSON object");
    given(session, *wanted);
    return {};
}

Json agreeCommand(Session& session, Arguments&) {
    agree(session);
    return {};
}

Json open(Session& session, Arguments& a) {
    const std::string key = a.text();
    if (!hasLayout(key)) throw Failure("no layout has the key " + key);
    // Every script on the window and below that has an Init action gets it called, after the
    // window has been made active.
    ObjectPooling::ins->open(key, [](Node& window) {
        window.setActive(true);
        for (const auto& script : window.getAll<Component>()) {
            if (const auto init = Binder::findAction(*script, "Init")) init({});
        }
    });
    // One frame passes, so that the next command meets the window after its first step.
    session.step();
    return {};
}

/// Hands a key and a JSON value to one of the server's changers.
template <void (backend::Server::*change)(std::string_view, Json)>
Json changeServer(Session& session, Arguments& a) {
    const std::string key = a.text();
    const auto value = Json::tryParse(a.rest());
    if (!value) throw Failure("the value must be JSON");
    (session.server().*change)(key, *value);
    return {};
}

Json revoke(Session& session, Arguments&) {
    // Takes the user whom the device holds as logged in, so the device keeps its token while the
    // server stops accepting it.
    session.server().revokeTokens(UlmoraBackEnd::Ins->CurrentUser.UserId);
    return {};
}

Json typeCode(Session& session, Arguments& a) {
    const auto letter = readFile(session.options().data / "outbox" / (a.text() + ".txt"));
    if (!letter) throw Failure("no letter is in the outbox");
    // Types what follows the last space: "Your code is 4821" types 4821. In a letter without a
    // space, rfind gives npos, npos + 1 is 0, and the whole text is typed.
    session.type(letter->substr(letter->rfind(' ') + 1));
    return {};
}

const Command commands[] = {
    {"given JSON",
     "a new account with wins, level, coin, gem, eCash, xp, cards, cardLevel, profile, store, announcements, "
     "dayMatches",
     givenCommand},
    {"state", "wins, level, currencies, cards and bags, on the device and the server",
     [](Session& s, Arguments&) { return state(s); }},
    {"agree", "fails if the device and the server differ", agreeCommand},
    {"open KEY", "opens a window that has no entry button", open},
    {"config KEY JSON", "changes the server's remote configuration, from the next login on",
     changeServer<&backend::Server::configure>},
    {"setting KEY JSON", "changes one of the server's own settings, such as the newest version",
     changeServer<&backend::Server::setSetting>},
    {"revoke", "makes the account's tokens invalid", revoke},
    {"type-code USERNAME", "types the recovery code from the server's outbox", typeCode},
};

}  // namespace

StatePart::StatePart(Describe describe) {
    extraParts().push_back(describe);
}

// Makes the account on the server first and then restarts the game with a store that already names
// it, so the device starts as this guest. Anything the store or the server held for an earlier
// account is not carried into the device.
void given(Session& session, const Json& wanted) {
    // Their banner would cover the home screen at every login.
    if (!wanted["dayMatches"].asBool()) session.server().configure("DayMatch_Offers", Json::array());
    backend::Server& server = session.server();
    const Json guest = Json::object({{"version", "1.0"}, {"deviceSn", phone().deviceId()}});
    Json record = Json::parse(server.handle("/kzl19/v1/LoginAsGuest", guest.dump()).body)["data"];
    // Comes before shape, so that a script's own profile members can replace what this writes.
    if (!wanted["announcements"].asBool()) seeAnnouncements(server, record);
    server.withAccount(record["userId"].asString(),
                       [&](backend::Account& account) { shape(account, wanted, session.clock().unixSeconds()); });

    session.restart([&](KeyValueStore& store) {
        // Clearing must come first, as everything below is written into the empty store.
        store.clear();
        store.setString(UlmoraBackEnd::CurrentUserSavePath, record.dump());
        for (const auto topic : enumValues<OnBoardingType>()) {
            if (wanted["wins"].asInt() >= kOnboardingWins) store.setInt("TRKEY_" + nameOf(topic), 1);
        }
        // Written before the script's entries, which can therefore set another time.
        store.setInt("BlockOfferUnix", kFarFuture);
        for (const auto& [key, value] : wanted["store"].members())
            store.setString(key, value.isString() ? value.asString() : value.dump());
    });
    waitForMenu(session);
}

// The menu counts as ready only when no request is pending either, because a late answer could
// still change what it shows. Connector::ins is tested first, since it may be null during a start.
bool isMenuReady() {
    return Connector::ins && isShown(Connector::ins->mainMenu) && !isShown(Connector::ins->loading) &&
           service<Http>().pendingCount() == 0;
}

void waitForMenu(Session& session) {
    if (!session.runUntil(isMenuReady, kLongestStart)) throw Failure("the menu did not open");
}

Json state(Session& session) {
    const profile& user = Authorization::INS->user;
    const UlmoraUser& account = UlmoraBackEnd::Ins->CurrentUser;
    // The device's values are put into the form of a server profile, so that describe can read
    // both.
    Json onDevice = describe(
        account.level, Json::object({{"MetaData", Json::object({{"WinMatchCount", user.userMetaData.WinMatchCount}})},
                                     {"coin", user.coin},
                                     {"gem", user.gem},
                                     {"eCash", user.eCash},
                                     {"players", toServerCards(user.MyTeam.players)}}));
    Json onServer;
    const bool known = session.server().withAccount(account.UserId, [&](const backend::Account& stored) {
        onServer = describe(stored.level(), stored.profile);
        // Each registered part sees the stored profile and may add to both documents, so what it
        // adds is compared by agree too.
        for (const auto part : extraParts()) part(stored.profile, onDevice, onServer);
    });
    if (!known) throw Failure("nobody is logged in");
    return Json::object({{"device", onDevice}, {"server", onServer}});
}

void agree(Session& session) {
    // The top bar takes a moment to count a change in.
    Json now;
    // Keeps the last state in now, so that the failure names the difference that remained when the
    // time ran out.
    const auto same = [&] {
        now = state(session);
        return now["device"] == now["server"];
    };
    if (!session.runUntil(same, kLongestCount)) throw Failure(difference(now["device"], now["server"]));
}

}  // namespace pertasa::harness
