#pragma once

// The four windows in which the user manages the account.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/frame/closable.h"

namespace pertasa {

class Dropdown;
class TextInput;
struct Reply;
struct UlmoraUser;

/// The provinces and their cities. Accounts store positions in this table, so its order never changes.
class CityMainDB : public Component {
public:
    struct Ostan {
        std::string name;
        std::vector<std::string> Cities;
    };

    static inline Ref<CityMainDB> ins;

    std::vector<Ostan> AllOstan;

    /// Each gives "not set" for a position that the table lacks.
    std::string GetOstan(int X) const;
    std::string GetCity(int X, int Y) const;
    static std::string GetSex(int X);
    /// None for a province that the table lacks.
    std::vector<std::string> citiesOf(int province) const;

private:
    void onCreate() override;
};

/// The drop-downs for province, city and sex. The first entry of the first two is a prompt.
class PersonalDetails : public Component {
public:
    void bind(Binder& b) override;
    void show(const UlmoraUser& user);
    void copyTo(UlmoraUser& user) const;

private:
    void SellOstan();

    Ref<Dropdown> Ostan, Shar, sex;
};

/// Turns the guest's account into a registered one.
class RegisterWin : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init();
    void RegisterGuest();
    void Close() override { destroyNode(); }

private:
    void onRegistered(const Reply& reply);

    Ref<TextInput> RegisterUsername, RegisterEmail, RegisterPassword, RegisterRe_Password;
    Ref<PersonalDetails> details_;
};

/// Changes the password. It stays open afterwards.
class ChengePass : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init() { setActive(true); }
    void ChengPass();
    void Close() override { destroyNode(); }

private:
    Ref<TextInput> ChengPass_OldPass, ChengPass_NewPassword, ChengPass_Re_Password;
};

/// Replaces a forgotten password with the help of a mailed code, and logs in.
class RecoverPass : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init();
    void forgotpassword();
    void authrecovery();
    void Close() override { destroyNode(); }

private:
    void showStep(bool hasCode);

    Ref<Node> GetEmail_Root, Chenge_Root;
    Ref<TextInput> Email_txt, authrecovery_Code, authrecovery_newpss, authrecovery_repass;
    std::string username;
};

/// Edits the e-mail address, province, city and sex.
class UpdtaeUser : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init();
    void Click();
    void Close() override { destroyNode(); }

private:
    void onUpdated(const Reply& reply);

    Ref<TextInput> RegisterEmail;
    Ref<PersonalDetails> details_;
};

}  // namespace pertasa
