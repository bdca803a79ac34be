#include "game/server/backend_client.h"

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "game/records/ab_tests.h"
#include "game/records/segments.h"
#include "game/server/authorization.h"

namespace pertasa {

PERTASA_SCRIPT(UlmoraBackEnd);

namespace {

std::string shownContent(const Reply& reply) {
    constexpr std::size_t kLongestBareWord = 24;
    const auto json = Json::tryParse(reply.content);
    // A reply that was cut off cannot be searched for secrets, so only a short one is shown.
    return json                                       ? withoutSecrets(*json).dump()
           : reply.content.size() <= kLongestBareWord ? reply.content
                                                      : "(unreadable)";
}

void DebagResponse(const Reply& reply, double seconds) {
    logInfo("StatusCode:{}   StatusDescription:{}  time:{:.2f}", statusName(reply.status), reply.problem, seconds);
    logInfo("Content:{}", shownContent(reply));
}

void logReply(UlmoraBackEnd::ReplyLines lines, const Reply& reply, double seconds) {
    using Lines = UlmoraBackEnd::ReplyLines;
    const std::string status = statusName(reply.status);
    switch (lines) {
        case Lines::timed: return DebagResponse(reply, seconds);
        case Lines::untimed: return DebagResponse(reply, 0);
        case Lines::timedApart: DebagResponse(reply, 0); return logInfo(" Time:{:.2f}", seconds);
        case Lines::account:
            logInfo("StatusCode:{}", status);
            return logInfo("{}   StatusDescription:{}", shownContent(reply), reply.problem);
        case Lines::accountUpdate:
            logInfo("StatusCode:{}", status);
            logInfo("StatusDescription:{}", reply.problem);
            return logInfo("Content:{}", shownContent(reply));
        case Lines::standing:
            logInfo("StatusCode:{}", status);
            return logInfo("StatusCode:{}   StatusDescription:{}", shownContent(reply), reply.problem);
        case Lines::event: return logInfo("Time: {:.2f}  Content:{}", seconds, shownContent(reply));
    }
}

Json withDevice(const std::string& device) {
    return device.empty() ? Json::object() : Json::object({{"imei", device}});
}

}  // namespace

Json withoutSecrets(const Json& value) {
    if (value.isArray()) return Json::arrayOf(value, withoutSecrets);
    if (!value.isObject()) return value;
    Json shown = Json::object();
    for (const auto& [key, member] : value.members()) {
        const bool secret = key == "api_token" || key == "code" || contains(toLower(key), "password");
        if (!secret) shown.set(key, withoutSecrets(member));
    }
    return shown;
}

Json tokenOf(const UlmoraUser& user) {
    return user.token.empty() ? Json() : Json(user.token);
}

std::string addressOnPage(std::string_view page) {
    const auto colon = page.find(':'), end = page.find('<', colon);
    return end == std::string_view::npos ? "" : std::string(trim(page.substr(colon + 1, end - colon - 1)));
}

void UlmoraBackEnd::onCreate() {
    if (Ins) return destroyNode();
    Ins = this;
    world().keepAcrossReloads(node());
    ServerAddress = settings()["gameServer"].asString();
    mymarket = settings()["market"].asEnum(Market::Bazaar);
    DebugMode = settings()["DebugMode"].asBool();
    TestMode = settings()["TestMode"].asBool();
    DeviceSN = phone().deviceId();
    Initialize();
    GetIPAddress();
}

void UlmoraBackEnd::Initialize() {
    if (DebugMode) logInfo("Initialize");
    CurrentUser = {};
    const std::string text = store().getString(CurrentUserSavePath, "null");
    if (DebugMode) logInfo("{}", withoutSecrets(Json::parse(text)).dump());
    // Any stored record counts as a login, with or without its token.
    CurrentUser.islogin = text != "null";
    if (CurrentUser.islogin) CurrentUser.FromJson(Json::parse(text));
    logInfo("{}", Phone::model());
}

void UlmoraBackEnd::GetIPAddress() {
    const std::string page = settings()["addressPage"].asString();
    if (page.empty()) return;
    ipAddress = "";
    service<Http>().get(page, this,
                        _executionQueue.passing(
                            [this](const Reply& reply) {
                                if (!reply.ok())
                                    return logWarning("the address page did not answer: {} {}", reply.status,
                                                      reply.problem);
                                ipAddress = addressOnPage(reply.content);
                                logInfo("External IP Address = {}", ipAddress);
                            },
                            this));
}

void UlmoraBackEnd::post(std::string_view endpoint, const Json& body, const Component* owner, Http::Callback result,
                         DebugLines lines) const {
    if (DebugMode) {
        if (lines.sent == SentLine::address)
            logInfo("Address:{}    SendData:{}", endpoint, withoutSecrets(body).dump());
        if (lines.sent == SentLine::login) logInfo("/Loginsendjson:{}", withoutSecrets(body).dump());
        result = [result = std::move(result), reply = lines.reply, sentAt = world().realTime()](const Reply& answer) {
            logReply(reply, answer, world().realTime() - sentAt);
            if (result) result(answer);
        };
    }
    service<Http>().post(fmt::format("{}/{}", ServerAddress, endpoint), body, owner,
                         _executionQueue.passing(std::move(result), owner));
}

void UlmoraBackEnd::Enqueue(ReplyQueue::Action action) {
    _executionQueue.Enqueue(std::move(action));
}

void UlmoraBackEnd::Enqueue(Routine step) {
    auto routine = std::make_shared<Routine>(std::move(step));
    Enqueue([routine] {
        if (Ins) Ins->startRoutine(std::move(*routine));
    });
}

void UlmoraBackEnd::RunPublicFunctinBackground(std::string_view methodname, Json input, const Component* owner,
                                               Http::Callback result) {
    runFunction(methodname, std::move(input), owner, std::move(result), ReplyLines::timed);
}

void UlmoraBackEnd::RunInBackground(std::string_view methodname, Json input, const Component* owner,
                                    Http::Callback result) {
    runFunction(fmt::format("runfunc/{}", methodname), std::move(input), owner, std::move(result),
                ReplyLines::timedApart);
}

void UlmoraBackEnd::runFunction(std::string_view path, Json input, const Component* owner, Http::Callback result,
                                ReplyLines replyLines) {
    if (std::ranges::any_of(input.members(), [](const Json::Member& member) { return member.key == "api_token"; }))
        throw std::logic_error(fmt::format("the body of {} brings a token of its own", path));
    post(path, input.set("api_token", tokenOf(CurrentUser)), owner, std::move(result), {SentLine::address, replyLines});
}

Json UlmoraBackEnd::withAudience(Json event) const {
    const Json groups = ABTestHndlr::ins->GetListOfAllGourp(),
               segments = metaDataHndlr::ins->Metadata.GetListOfAllSegment();
    if (Authorization::INS->newteam) event.set("FT", true);
    if (!groups.empty()) event.set("groups", groups);
    if (CurrentUser.creationVersion != 0) event.set("installbuild", CurrentUser.creationVersion);
    if (!segments.empty()) event.set("segment", segments);
    return event;
}

void UlmoraBackEnd::SendAnalyticEvent(Eventcategory category, const Json& data, std::string_view txt) const {
    Json event = withDevice(DeviceSN);
    event.set("category", category).set("txt", txt).set("build", Phone::appVersion());
    event.set("userid", CurrentUser.UserId).set("data", data);
    post("SendAnalyticEvent", withAudience(event), nullptr, {}, {SentLine::none, ReplyLines::event});
}

void UlmoraBackEnd::SendAnalyticEvent(Eventcategory category, std::string_view txt, const Component* owner,
                                      Http::Callback result) const {
    Json event = withDevice(DeviceSN);
    event.set("api_token", tokenOf(CurrentUser)).set("userid", CurrentUser.UserId);
    event.set("category", category).set("txt", txt).set("build", Phone::appVersion());
    post("SendAnalyticEvent", withAudience(event), owner, std::move(result), {SentLine::none, ReplyLines::untimed});
}

void UlmoraBackEnd::LogoutInBackground() {
    CurrentUser = {};
    store().clear();
    world().reloadFirstScene();
}

}  // namespace pertasa
