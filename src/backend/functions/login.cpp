// Making accounts, getting into them, and changing them.

#include <fmt/core.h>

#include "backend/profile.h"
#include "engine/core/account_rules.h"
#include "engine/core/strings.h"

namespace pertasa::backend {

namespace {

// Open handlers fill call.account themselves, with a new guest or with an account found by
// username or email, and the others start from the account already there. The helpers then change
// that account in place, so it has to be set before a password, a guess count or a token is
// touched. Secrets are checked through checkGuess, which counts failures in the shared throttle.
// Most replies carry the user's own record, with a new token after a login and with the request's
// token after a change.
constexpr int kRecoveryDigits = 8;
constexpr int kRecoveryLifeSeconds = 15 * 60;
constexpr int kMostPlaces = 1000;

Json newProfile(Call& call, const std::string& id, int number) {
    const Json team = Json::object({{"teamname", fmt::format("باشگاه {}", number)},
                                    {"logoid", "1000"},
                                    {"homeshirt", "R"},
                                    {"awayshirt", "B"},
                                    {"ballid", "1"}});
    // The starting logo also counts as a bought item, and its id is read from the team so that the
    // two agree.
    const Json ownLogo = Json::object({{"sku", "Logo"}, {"id", team["logoid"]}});
    Json profile =
        Json::object({{"_id", id},
                      {"userid", id},
                      {"shareId", fmt::format("P-{}", number)},
                      {"migrate", 1},
                      {"xp", 0},
                      {"coin", call.settings()["startCoin"]},
                      {"gem", call.settings()["startGem"]},
                      {"eCash", 0},
                      {"MetaData", Json::object({{"WinMatchCount", 0}, {"LossMatchCount", 0}, {"LoginCount", 0}})},
                      {"MyTeam", team},
                      {"players", Json::array()},
                      {"Buyed_One_Item", Json::array({ownLogo})}});
    // Runs last, so that whatever is registered there finds the team and the empty player list in
    // place.
    OnNewProfile::runAll(call, profile);
    return profile;
}

// Only builds the account; the caller puts it into call.account. With a count of 7 the number is
// 1007, which gives the username guest-1007 and the share id P-1007.
Account newGuest(Call& call) {
    const int number = 1000 + call.core.count("accounts");
    const std::string id = call.core.newId();
    // A chosen name cannot hold a hyphen, so this one is free.
    const Json record = Json::object({{"username", fmt::format("guest-{}", number)},
                                      {"guest", true},
                                      {"active", true},
                                      {"level", 1},
                                      {"additionalFields", Json::object({{"city", -1}, {"ostan", -1}, {"sex", -1}})},
                                      {"creationDate", call.core.now().text()},
                                      {"creationVersion", call.body["version"].asDouble()}});
    return {id, record, newProfile(call, id, number),
            Json::object({{"device", call.text("deviceSn")}, {"created", call.core.now().unix}})};
}

Json withNewToken(Call& call) {
    return ownRecord(call.account, call.core.accounts.issueToken(call.account.id));
}

Json withSameToken(const Call& call) {
    return ownRecord(call.account, call.text("api_token"));
}

// Register answers with the bare record, so this wrapping is left to each handler and not done in
// the token helpers.
Json asData(Json record) {
    return Json::object({{"data", std::move(record)}});
}

// Keeps only a hash and checks no rules, so callers must have refused a bad password before.
void setPassword(Call& call, const std::string& password) {
    call.account.secrets.set("password", call.passwords.hash(password, call.core.options.hardened));
}

// An empty address leaves the stored one as it is. Sending one's own address again is accepted,
// but it still voids a waiting recovery code.
void setEmail(Call& call) {
    const std::string email = call.text("email");
    if (email.empty()) return;
    if (!isValidEmail(email)) throw Refusal::badRequest("email");
    const auto owner = call.core.accounts.byEmail(email);
    if (owner && owner->id != call.account.id) throw Refusal::status(409, "email");
    call.account.record.set("email", email);
    // A code that went to the old address must not open the account any more.
    call.account.secrets.erase("recovery");
}

/// The names stand beside or inside "additionalFields", depending on the call.
void setDetails(Call& call) {
    const Json& given = call.body["additionalFields"];
    Json& stored = call.account.record.edit("additionalFields");
    for (const char* key : {"firstName", "lastName", "phoneNumber"}) {
        // The nested value wins when a name comes in both places, and a name that comes in neither
        // keeps its stored value.
        if (given.has(key) || call.body.has(key)) stored.set(key, textOf(given.has(key) ? given[key] : call.body[key]));
    }
    for (const char* key : {"city", "ostan", "sex"}) {
        if (!given.has(key)) continue;
        // A value that is no number becomes -2, just below the lowest one allowed, and is refused.
        // -1 passes because new accounts start with it; 1000 passes and 1001 does not.
        const int index = given[key].asInt(-2);
        if (index < -1 || index > kMostPlaces) throw Refusal::badRequest(key);
        stored.set(key, index);
    }
}

void makeRegistered(Call& call) {
    const std::string username = call.text("username"), password = call.text("password");
    if (!isValidUsername(username) || !isValidPassword(password) || !isPlainLatin(password)) {
        throw Refusal::badRequest("bad name or password");
    }
    if (call.core.accounts.byUsername(username)) throw Refusal::status(409, "username");
    call.account.record.set("username", username).set("guest", false);
    setEmail(call);
    setDetails(call);
    setPassword(call, password);
}

/// Refuses with `wrongStatus` unless `isRight` holds, and slows down whoever keeps getting it wrong.
void checkGuess(Call& call, const std::string& key, int wrongStatus, const std::function<bool()>& isRight) {
    Throttle& throttle = call.core.throttle;
    // Comes before the check itself, so once the tries are used up even the right answer gets 429.
    if (!throttle.allows(key)) throw Refusal::status(429, "too many tries");
    // A right answer clears the count, so earlier slips do not add up over time.
    if (isRight()) return throttle.forget(key);
    throttle.noteFailure(key);
    throw Refusal::status(wrongStatus, "wrong");
}

/// Guesses are counted for each account and address, so that a stranger's cannot shut out the owner.
std::string guessesOf(const Call& call, std::string_view what) {
    // The leading word keeps password and recovery guesses apart. recover() builds the same
    // "password" key to clear it, so the format must stay in one place.
    return fmt::format("{} {} {}", what, call.account.id, call.address);
}

void checkPassword(Call& call, const std::string& password, int wrongStatus) {
    checkGuess(call, guessesOf(call, "password"), wrongStatus,
               [&] { return call.passwords.matches(call.account.secrets["password"].asString(), password); });
}

Json loginAsGuest(Call& call) {
    if (call.text("deviceSn").empty()) throw Refusal::badRequest("a guest needs a device id");
    // A pause of 0, from the option or the setting, turns the limit off. With a pause of 60 and a
    // newest account made at 1000, a request at 1059 is refused and one at 1060 passes.
    const std::int64_t pause = call.core.options.limitsGuests ? call.settings()["guestPauseSeconds"].asInt() : 0;
    if (pause > 0 && call.core.now().unix < call.core.accounts.newestOfDevice(call.text("deviceSn")) + pause) {
        throw Refusal::status(409, "exist");
    }
    call.account = newGuest(call);
    return asData(withNewToken(call));
}

Json registerAccount(Call& call) {
    call.account = newGuest(call);
    // Throws on a bad or taken name, before any token is issued.
    makeRegistered(call);
    return withNewToken(call);
}

Json completeRegistration(Call& call) {
    if (!call.account.record["guest"].asBool()) {
        // The same name and password again is a repeat whose answer was lost.
        if (call.account.record["username"].asString() != call.text("username"))
            throw Refusal::status(403, "not a guest");
        checkPassword(call, call.text("password"), 403);
    } else {
        // The guest keeps its id, profile and token; only its record and secrets change.
        makeRegistered(call);
    }
    return asData(withSameToken(call));
}

Json login(Call& call) {
    const auto account = call.core.accounts.byUsername(call.text("username"));
    // Same status and text as for a wrong password, so this reply does not tell which of the two
    // was wrong.
    if (!account) throw Refusal::status(401, "wrong");
    call.account = *account;
    checkPassword(call, call.text("password"), 401);
    return asData(withNewToken(call));
}

Json changePassword(Call& call) {
    const std::string password = call.text("newPassword");
    if (password.empty() || !isPlainLatin(password)) throw Refusal::badRequest("bad password");
    // Follows the check of the new password, so a malformed one does not use up a guess at the
    // old.
    checkPassword(call, call.text("oldPassword"), 403);
    setPassword(call, password);
    // The request's own token is passed along to be spared, since the reply hands it back.
    call.core.revokeTokens(call.account.id, call.text("api_token"));
    return asData(withSameToken(call));
}

Json updateUser(Call& call) {
    // Goes first, so a bad or taken address stops the call before any detail changes.
    setEmail(call);
    setDetails(call);
    return asData(withSameToken(call));
}

Account accountOfEmail(const Call& call) {
    auto account = call.core.accounts.byEmail(call.text("email"));
    if (!account) throw Refusal::status(404, "no such address");
    return std::move(*account);
}

/// There is no mail here: whoever runs the server finds the code in outbox/USERNAME.txt of the data folder.
Json forgotPassword(Call& call) {
    call.account = accountOfEmail(call);
    // Anyone can ask, and each letter voids the last code and waits for the disk.
    const std::string letters = "letters " + call.account.id;
    if (!call.core.throttle.allows(letters)) throw Refusal::status(429, "too many tries");
    // Every letter counts as a failure, though nothing went wrong, and nothing here clears the
    // count. The key leaves out the caller's address, so asking from elsewhere does not start a
    // new count.
    call.core.throttle.noteFailure(letters);

    const std::string code = newCode(kRecoveryDigits), username = call.account.record["username"].asString();
    const Path outbox = call.core.options.dataFolder / "outbox";
    makePrivateFolder(outbox);
    const std::string letter = fmt::format("To: {}\nCode: {}\n", call.account.record["email"].asString(), code);
    // Written before the new code is stored, so a failed write leaves the last code in force. A
    // user has one file, which each letter replaces.
    if (!writeFileAtomically(outbox / (username + ".txt"), letter)) throw StorageError("the outbox cannot be written");
    // Only a fingerprint is kept, so the code itself can be read nowhere but in the letter.
    call.account.secrets.set("recovery", Json::object({{"code", fingerprint(code)},
                                                       {"until", call.core.now().unix + kRecoveryLifeSeconds}}));
    return Json::object({{"username", username}});
}

Json recover(Call& call) {
    call.account = accountOfEmail(call);
    const std::string password = call.text("newpassword");
    if (!isValidPassword(password) || !isPlainLatin(password)) throw Refusal::badRequest("bad password");
    // A late code counts as a wrong guess and gets the same 403.
    checkGuess(call, guessesOf(call, "recovery"), 403, [&] {
        const Json& recovery = call.account.secrets["recovery"];
        return call.core.now().unix < recovery["until"].asLong() &&
               recovery["code"].asString() == fingerprint(call.text("code"));
    });
    setPassword(call, password);
    // Makes the code work only once.
    call.account.secrets.erase("recovery");
    // No token is spared here and the reply holds none, so the user has to log in with the new
    // password.
    call.core.revokeTokens(call.account.id);
    // Lets an owner who ran out of password tries from this address log in at once.
    call.core.throttle.forget(guessesOf(call, "password"));
    return {};
}

// Serves both as the guard of resetAccount and as the whole of the two test functions.
Json requireTestServer(Call& call) {
    if (!call.settings()["testFunctions"].asBool()) throw Refusal::status(403, "not a test server");
    return {};
}

Json resetAccount(Call& call) {
    requireTestServer(call);
    // The share id, "P-" and the account's number, stays the same.
    const int number = parseInt(split(call.profile()["shareId"].asString(), '-').back()).value_or(0);
    // Number 1007 gives P-1007 and the same default team name again. The username, password and
    // email lie outside the profile and survive.
    call.profile() = newProfile(call, call.account.id, number);
    call.account.record.set("level", 1);
    // The new profile picks its first squad again.
    call.account.secrets.erase("firstSquadTaken");
    return {};
}

const Function developerFunctions[] = {
    {"Reset_Account", resetAccount},
    {"Test_Func", requireTestServer},
    {"Test_Func_2", requireTestServer},
};

// Those marked Open are for callers who have no token yet.
const Function functions[] = {
    {"LoginAsGuest", loginAsGuest, Access::Open},
    {"Register", registerAccount, Access::Open},
    {"Login", login, Access::Open},
    {"ForgotPassword", forgotPassword, Access::Open},
    {"authrecovery", recover, Access::Open},
    {"CompleteRegistration", completeRegistration},
    {"ChangePassword", changePassword},
    {"UpdateUser", updateUser},
};

}  // namespace

}  // namespace pertasa::backend
