#pragma once

#include <string>
#include <vector>

#include "engine/net/http.h"

namespace pertasa {

/// One part of an avatar.
struct Open_avatar {
    std::string tag;
    int id = 0;

    void From_json(const Json& json) { *this = {json["tag"].asString(), json["id"].asInt()}; }
    Json To_json() const { return Json::object({{"tag", tag}, {"id", id}}); }
};

/// The parts of a user's picture.
struct Avatar {
    int Face = 0, Eyebrow = 0, Eays = 0, Hire = 0, Lips = 0, Nose = 0, Beard = 0, Glasses = 0, Hat = 0;

    void From_json(const Json& json);
    Json To_json() const;
    std::vector<Open_avatar> ToOpenAvatar() const;
};

/// An account: the one in use, or another user's.
///
/// A record also carries the values of an account call. When such a call answers with an account, that becomes the
/// account in use and the stored login before the callback runs. A success that holds no usable account reaches the
/// callback as a failure. `owner` is as for Http::post.
struct UlmoraUser {
    bool islogin = false;
    std::string token;
    bool Active = false;
    bool Guest = false;
    std::string UserId, Username;
    /// A typed password on its way into one request; never stored or logged.
    std::string Password;
    std::string Email;
    int level = 0;
    std::string FirstName, LastName, PhoneNumber;
    Avatar MyAvatar;
    /// Positions in the province table and the list of sexes; -1 is not set.
    int city = -1, ostan = -1, sex = -1;
    std::string creationDate;
    /// The version of the app under which the account was made.
    float creationVersion = 0;

    void FromJson(const Json& json);
    Json ToJson() const;
    /// Stores the account in use as the login.
    static void SaveToStore();
    std::string GetUserName() const { return Guest ? "میهمان" : Username; }

    static void LoginAsGuestInBackground(const Component* owner, Http::Callback result);
    void RegisterInBackground(const Component* owner, Http::Callback result) const;
    void LoginInBackground(const Component* owner, Http::Callback result) const;
    void ForgotPasswordInBackground(const Component* owner, Http::Callback result) const;
    void authrecoveryInBackground(std::string_view code, const Component* owner, Http::Callback result) const;
    void CompleteRegistrationInBackgrond(const Component* owner, Http::Callback result) const;
    void ChangePasswordInBackground(std::string_view oldPassword, const Component* owner, Http::Callback result) const;
    void UpdateUserInBackground(const Component* owner, Http::Callback result) const;
};

}  // namespace pertasa
