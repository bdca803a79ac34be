/*
 * Converts accounts to and from JSON and makes the account calls to the server. A call builds its
 * body from the record it is made on, and where the user must already be known, takes the token
 * and id from the account in use. Calls that answer with an account go through `sendAndAdopt`,
 * which reads the reply into a copy of the sent record, makes that `CurrentUser`, stores it and
 * then runs the callback. The two calls for a forgotten password hand their reply straight to the
 * callback and leave the account in use alone.
 */
#include "game/server/account.h"

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "game/server/backend_client.h"

namespace pertasa {

namespace {

// Pairs each JSON key with its member. Reading and writing both walk this table, so a part added
// here is handled in both directions. The keys are part of the stored and sent format and must
// keep their spelling.
constexpr std::pair<const char*, int Avatar::*> kAvatarParts[] = {
    {"Face", &Avatar::Face},   {"Eyebrow", &Avatar::Eyebrow}, {"Eays", &Avatar::Eays},
    {"Hire", &Avatar::Hire},   {"Lips", &Avatar::Lips},       {"Nose", &Avatar::Nose},
    {"Beard", &Avatar::Beard}, {"Glasses", &Avatar::Glasses}, {"Hat", &Avatar::Hat}};

const UlmoraUser& current() {
    return UlmoraBackEnd::Ins->CurrentUser;
}

// Leaves the key out for an empty text, so the receiver sees no value instead of an empty one. It
// returns the same object, which lets callers chain further `set` calls on it.
Json& setUnlessEmpty(Json& json, std::string_view key, const std::string& text) {
    return text.empty() ? json : json.set(key, text);
}

Json withNames(Json json, const UlmoraUser& user) {
    setUnlessEmpty(json, "firstName", user.FirstName);
    setUnlessEmpty(json, "lastName", user.LastName);
    return setUnlessEmpty(json, "phoneNumber", user.PhoneNumber);
}

// Both positions are written even when they are -1, unlike the names, which are left out when
// empty.
Json withPlace(Json json, const UlmoraUser& user) {
    return json.set("city", user.city).set("ostan", user.ostan);
}

Json allDetails(const UlmoraUser& user) {
    return withPlace(withNames({}, user), user).set("sex", user.sex);
}

// Where a reply holds the account: under "data", or at the top level as for `Register`.
enum class AccountAt { Data, Top };
using SentLine = UlmoraBackEnd::SentLine;
using ReplyLines = UlmoraBackEnd::ReplyLines;
using DebugLines = UlmoraBackEnd::DebugLines;

void sendAndAdopt(const UlmoraUser& sent, std::string_view endpoint, const Json& body, const Component* owner,
                  Http::Callback result, DebugLines lines, AccountAt place = AccountAt::Data) {
    // The callback owns a copy of the record, since the reply comes later and the caller's record
    // may be gone by then. Values that the reply may omit, such as the email, then come from what
    // was sent.
    UlmoraBackEnd::Ins->post(
        endpoint, body, owner,
        [user = sent, place, result = std::move(result)](const Reply& reply) mutable {
            // A failed call reaches the callback unchanged and leaves both the account in use and
            // the stored login as they were.
            if (!reply.ok()) return result(reply);
            user.FromJson(place == AccountAt::Data ? reply.json()["data"] : reply.json());
            // The stored login is a guest's only key, so an empty account must never replace it.
            if (user.UserId.empty() || user.token.empty()) {
                logWarning("the server's answer holds no account");
                return result({0, {}, "no account"});
            }
            user.islogin = true;
            // `SaveToStore` writes `CurrentUser`, so the new account has to be set before it. Both
            // come before the callback, which can then rely on the new login.
            UlmoraBackEnd::Ins->CurrentUser = user;
            UlmoraUser::SaveToStore();
            result(reply);
        },
        lines);
}

}  // namespace

void Avatar::From_json(const Json& json) {
    for (const auto& [key, part] : kAvatarParts) this->*part = json[key].asInt();
}

Json Avatar::To_json() const {
    Json json;
    for (const auto& [key, part] : kAvatarParts) json.set(key, this->*part);
    return json;
}

// Gives five of the nine parts; eyebrow, beard, glasses and hat are not included.
std::vector<Open_avatar> Avatar::ToOpenAvatar() const {
    return {{"Face", Face}, {"Lips", Lips}, {"Nose", Nose}, {"Eays", Eays}, {"Hire", Hire}};
}

// Overwrites the record, except that the email, creation date and creation version keep their old
// values when the JSON lacks them. The other fields do not survive a missing key: a city that is
// not sent becomes -1, even if one was set before.
void UlmoraUser::FromJson(const Json& json) {
    Guest = json["guest"].asBool();
    Active = json["active"].asBool();
    token = json["api_token"].asString();
    // The id may come under either key, and "userId" wins. An answer with just "_id" still gives a
    // usable account.
    UserId = json["userId"].asString(json["_id"].asString());
    level = json["level"].asInt();
    Username = json["username"].asString();
    Password = json["password"].asString();
    Email = json["email"].asString(Email);

    const Json& details = json["additionalFields"];
    FirstName = details["firstName"].asString();
    LastName = details["lastName"].asString();
    PhoneNumber = details["phoneNumber"].asString();
    city = details["city"].asInt(-1);
    ostan = details["ostan"].asInt(-1);
    sex = details["sex"].asInt(-1);

    MyAvatar.From_json(json["avatar"]);
    creationDate = json["creationDate"].asString(creationDate);
    if (json.has("creationVersion")) creationVersion = json["creationVersion"].asFloat();
}

// Uses the keys that `FromJson` reads, so a stored login can be read back. The password is left
// out on purpose of the stored form, and `islogin` is not kept either.
Json UlmoraUser::ToJson() const {
    return Json::object({{"api_token", token},
                         {"userId", UserId},
                         {"username", Username},
                         {"additionalFields", allDetails(*this)},
                         {"email", Email},
                         {"guest", Guest},
                         {"active", Active},
                         {"level", level},
                         {"creationDate", creationDate},
                         {"creationVersion", creationVersion},
                         {"avatar", MyAvatar.To_json()}});
}

void UlmoraUser::SaveToStore() {
    store().setString(UlmoraBackEnd::CurrentUserSavePath, current().ToJson().dump());
}

void UlmoraUser::LoginAsGuestInBackground(const Component* owner, Http::Callback result) {
    const UlmoraBackEnd& client = *UlmoraBackEnd::Ins;
    const Json body = Json::object({{"check", true},
                                    {"deviceSn", client.DeviceSN},
                                    {"apkType", client.mymarket},
                                    {"version", Phone::appVersion()},
                                    {"ip", client.ipAddress}});
    // From a fresh record, so that nothing of an account whose token was refused carries over.
    sendAndAdopt({}, "LoginAsGuest", body, owner, std::move(result), {SentLine::none, ReplyLines::account});
}

// Names and place go inside "additionalFields"; the sex and the email are not sent.
void UlmoraUser::RegisterInBackground(const Component* owner, Http::Callback result) const {
    const Json body = Json::object(
        {{"username", Username}, {"password", Password}, {"additionalFields", withPlace(withNames({}, *this), *this)}});
    sendAndAdopt(*this, "Register", body, owner, std::move(result), {SentLine::none, ReplyLines::account},
                 AccountAt::Top);
}

// Sends just the name and password. The rest of this record matters only as a fallback for what
// the reply omits.
void UlmoraUser::LoginInBackground(const Component* owner, Http::Callback result) const {
    sendAndAdopt(*this, "Login", Json::object({{"username", Username}, {"password", Password}}), owner,
                 std::move(result), {SentLine::login, ReplyLines::account});
}

void UlmoraUser::ForgotPasswordInBackground(const Component* owner, Http::Callback result) const {
    UlmoraBackEnd::Ins->post("ForgotPassword", Json::object({{"email", Email}}), owner, std::move(result),
                             {SentLine::none, ReplyLines::account});
}

// `Password` holds the new password here. Success does not log the user in, as no account is taken
// from the reply.
void UlmoraUser::authrecoveryInBackground(std::string_view code, const Component* owner, Http::Callback result) const {
    const Json body = Json::object({{"email", Email}, {"code", code}, {"newpassword", Password}});
    UlmoraBackEnd::Ins->post("authrecovery", body, owner, std::move(result), {SentLine::address, ReplyLines::account});
}

// The token and id come from the account in use, which is the one being completed, while the name,
// password and details come from this record.
void UlmoraUser::CompleteRegistrationInBackgrond(const Component* owner, Http::Callback result) const {
    Json body = Json::object({{"api_token", tokenOf(current())},
                              {"userid", current().UserId},
                              {"username", Username},
                              {"password", Password}});
    setUnlessEmpty(body, "email", Email).set("additionalFields", allDetails(*this));
    sendAndAdopt(*this, "CompleteRegistration", body, owner, std::move(result),
                 {SentLine::address, ReplyLines::account});
}

// `Password` holds the new password, and the old one is passed apart from the record.
void UlmoraUser::ChangePasswordInBackground(std::string_view oldPassword, const Component* owner,
                                            Http::Callback result) const {
    const Json body = Json::object({{"api_token", tokenOf(current())},
                                    {"userId", current().UserId},
                                    {"oldPassword", oldPassword},
                                    {"newPassword", Password}});
    sendAndAdopt(*this, "ChangePassword", body, owner, std::move(result), {SentLine::none, ReplyLines::timedApart});
}

void UlmoraUser::UpdateUserInBackground(const Component* owner, Http::Callback result) const {
    // The names go at the top level of this body, while the place and sex go inside
    // "additionalFields". `RegisterInBackground` nests the names as well, so the two bodies are
    // not interchangeable.
    Json body = withNames(Json::object({{"userId", current().UserId}, {"api_token", tokenOf(current())}}), *this);
    setUnlessEmpty(body, "email", Email).set("additionalFields", withPlace({}, *this).set("sex", sex));
    sendAndAdopt(*this, "UpdateUser", body, owner, std::move(result), {SentLine::address, ReplyLines::accountUpdate});
}

}  // namespace pertasa
