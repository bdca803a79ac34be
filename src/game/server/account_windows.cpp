#include "game/server/account_windows.h"

#include "engine/core/account_rules.h"
#include "engine/core/files.h"
#include "engine/scene/binder.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text_input.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/server/account_forms.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(CityMainDB);
PERTASA_SCRIPT(PersonalDetails);
PERTASA_SCRIPT(RegisterWin);
PERTASA_SCRIPT(ChengePass);
PERTASA_SCRIPT(RecoverPass);
PERTASA_SCRIPT(UpdtaeUser);

namespace {

constexpr int kForbidden = 403, kConflict = 409;
constexpr const char* kNotSet = "مشخص نشده";

/// Shows the problem, if there is one.
bool passes(std::string_view problem) {
    if (!problem.empty()) showWarning(problem);
    return problem.empty();
}

void selectOrFirst(Dropdown& list, int index) {
    list.select(index < std::ssize(list.options()) ? index : 0);
}

std::string_view conflictText(std::string_view what) {
    if (what == "username") return "نام کاربری تکراری است. لطفا یک نام دیگر انتخاب کنید";
    if (what == "email") return "ایمل وارد شده قبلا ثبت شده است. لطفا یک ایمیل دیگر وارد کنید";
    return "نام کاربری یا ایمیل وارد شده قبلا ثبت شده است";
}

/// The server writes "null" for an account without an address.
std::string ownEmail() {
    const std::string& email = UlmoraBackEnd::Ins->CurrentUser.Email;
    return email == "null" ? "" : email;
}

/// A refusal gets its own words; with no answer at all, those would mislead.
void showRefusal(const Reply& reply, std::string_view text) {
    reply.status == 0 ? showNetworkProblem() : showWarning(text);
}

}  // namespace

void CityMainDB::onCreate() {
    ins = this;
    for (const Json& entry : readJsonFile(contentPath("data/provinces.json"))) {
        Ostan& province = AllOstan.emplace_back(Ostan{entry["name"].asString()});
        for (const Json& city : entry["Cities"]) province.Cities.push_back(city["name"].asString());
    }
}

std::string CityMainDB::GetOstan(int X) const {
    return X >= 0 && X < std::ssize(AllOstan) ? AllOstan.at(X).name : kNotSet;
}

std::string CityMainDB::GetCity(int X, int Y) const {
    const auto cities = citiesOf(X);
    return Y >= 0 && Y < std::ssize(cities) ? cities.at(Y) : kNotSet;
}

std::string CityMainDB::GetSex(int X) {
    return X == 0 ? "مرد" : X == 1 ? "زن" : kNotSet;
}

std::vector<std::string> CityMainDB::citiesOf(int province) const {
    return province >= 0 && province < std::ssize(AllOstan) ? AllOstan.at(province).Cities : std::vector<std::string>();
}

void PersonalDetails::bind(Binder& b) {
    b.field("Ostan", Ostan);
    b.field("Shar", Shar);
    b.field("sex", sex);
    b.action("SellOstan", &PersonalDetails::SellOstan);
}

void PersonalDetails::show(const UlmoraUser& user) {
    std::vector<std::string> provinces{"استان خود را انتخاب کنید"};
    for (const auto& province : CityMainDB::ins->AllOstan) provinces.push_back(province.name);
    Ostan->setOptions(std::move(provinces));
    selectOrFirst(*Ostan, user.ostan + 1);
    SellOstan();
    selectOrFirst(*Shar, user.city + 1);
    selectOrFirst(*sex, user.sex);
}

void PersonalDetails::SellOstan() {
    std::vector<std::string> cities = CityMainDB::ins->citiesOf(Ostan->selected() - 1);
    cities.insert(cities.begin(), "شهر خود را انتخاب کنید");
    Shar->setOptions(std::move(cities));
}

void PersonalDetails::copyTo(UlmoraUser& user) const {
    user.ostan = Ostan->selected() - 1;
    user.city = Shar->selected() - 1;
    user.sex = sex->selected();
}

void RegisterWin::bind(Binder& b) {
    b.field("RegisterUsername", RegisterUsername);
    b.field("RegisterEmail", RegisterEmail);
    b.field("RegisterPassword", RegisterPassword);
    b.field("RegisterRe_Password", RegisterRe_Password);
    b.field("details", details_);
    b.action("Init", &RegisterWin::Init);
    b.action("RegisterGuest", &RegisterWin::RegisterGuest);
}

void RegisterWin::Init() {
    for (const auto& input : {RegisterUsername, RegisterEmail, RegisterPassword, RegisterRe_Password})
        input->setText("");
    setActive(true);
    details_->show({});
}

void RegisterWin::RegisterGuest() {
    UlmoraUser user{
        .Username = RegisterUsername->text(), .Password = RegisterPassword->text(), .Email = RegisterEmail->text()};
    if (!passes(registrationProblem(user.Username, user.Password, RegisterRe_Password->text(), user.Email))) return;
    details_->copyTo(user);
    menuLoading().StartLoading();
    user.CompleteRegistrationInBackgrond(this, [this](const Reply& reply) { onRegistered(reply); });
}

void RegisterWin::onRegistered(const Reply& reply) {
    endLoading();
    if (reply.status == kConflict) return showWarning(conflictText(reply.json()["status"].asString()));
    if (!reply.ok()) return showNetworkProblem("retry", this);
    showNotice("اطلاعات شما با موفقیت ثبت شد");
    Authorization::INS->accountChanged();
    Close();
}

void ChengePass::bind(Binder& b) {
    b.field("ChengPass_OldPass", ChengPass_OldPass);
    b.field("ChengPass_NewPassword", ChengPass_NewPassword);
    b.field("ChengPass_Re_Password", ChengPass_Re_Password);
    b.action("Init", &ChengePass::Init);
    b.action("ChengPass", &ChengePass::ChengPass);
}

void ChengePass::ChengPass() {
    const UlmoraUser user{.Password = ChengPass_NewPassword->text()};
    const std::string old = ChengPass_OldPass->text();
    if (!passes(passwordChangeProblem(UlmoraBackEnd::Ins->CurrentUser.Guest, old, user.Password,
                                      ChengPass_Re_Password->text())))
        return;
    menuLoading().StartLoading();
    user.ChangePasswordInBackground(old, nullptr, [](const Reply& reply) {
        endLoading();
        if (reply.ok()) return showNotice("رمز شما تغییر یافت");
        reply.status == kForbidden ? showWarning("رمز قدیمی اشتباه است") : showNetworkProblem();
    });
}

void RecoverPass::bind(Binder& b) {
    b.field("GetEmail_Root", GetEmail_Root);
    b.field("Chenge_Root", Chenge_Root);
    b.field("Email_txt", Email_txt);
    b.field("authrecovery_Code", authrecovery_Code);
    b.field("authrecovery_newpss", authrecovery_newpss);
    b.field("authrecovery_repass", authrecovery_repass);
    b.action("forgotpassword", &RecoverPass::forgotpassword);
    b.action("authrecovery", &RecoverPass::authrecovery);
}

void RecoverPass::Init() {
    showStep(false);
    setActive(true);
}

void RecoverPass::showStep(bool hasCode) {
    GetEmail_Root->setActive(!hasCode);
    Chenge_Root->setActive(hasCode);
}

void RecoverPass::forgotpassword() {
    const UlmoraUser user{.Email = Email_txt->text()};
    if (!isValidEmail(user.Email)) return showWarning(kBadEmail);
    menuLoading().StartLoading();
    user.ForgotPasswordInBackground(this, [this](const Reply& reply) {
        endLoading();
        if (!reply.ok()) return showRefusal(reply, "کاربری با این ایمیل پیدا نشد");
        showNotice("یک کد به ایمیل شما ارسال شد. لطفا ایمیل خود را بررسی کنید");
        showStep(true);
        username = reply.json()["username"].asString();
    });
}

void RecoverPass::authrecovery() {
    const UlmoraUser user{.Password = authrecovery_newpss->text(), .Email = Email_txt->text()};
    const std::string code = authrecovery_Code->text();
    if (!passes(recoveryProblem(code, user.Password, authrecovery_repass->text()))) return;
    menuLoading().StartLoading();
    user.authrecoveryInBackground(code, this, [this, password = user.Password](const Reply& reply) {
        endLoading();
        if (!reply.ok()) return showRefusal(reply, "کد ارسال شده اشتباه است");
        Authorization::INS->LoginWithData(username, password, true);
        Close();
    });
}

void UpdtaeUser::bind(Binder& b) {
    b.field("RegisterEmail", RegisterEmail);
    b.field("details", details_);
    b.action("Init", &UpdtaeUser::Init);
    b.action("Click", &UpdtaeUser::Click);
}

void UpdtaeUser::Init() {
    RegisterEmail->setText(ownEmail());
    setActive(true);
    details_->show(UlmoraBackEnd::Ins->CurrentUser);
}

void UpdtaeUser::Click() {
    UlmoraUser user;
    details_->copyTo(user);
    if (RegisterEmail->text() != ownEmail()) user.Email = RegisterEmail->text();
    if (!user.Email.empty() && !isValidEmail(user.Email)) return showWarning(localized("MSG_invalid_email"));
    menuLoading().StartLoading();
    user.UpdateUserInBackground(this, [this](const Reply& reply) { onUpdated(reply); });
}

void UpdtaeUser::onUpdated(const Reply& reply) {
    endLoading();
    if (!reply.ok()) return showRefusal(reply, localized("MSG_email_conflit"));
    Authorization::INS->accountChanged();
    showNotice("اطلاعات با موفقیت تغییر کرد");
    Close();
}

}  // namespace pertasa
