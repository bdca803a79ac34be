#include "engine/net/http.h"

#include <algorithm>
#include <utility>

namespace pertasa {

namespace {

constexpr std::pair<int, const char*> kStatusNames[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Content"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
};

}  // namespace

std::string statusName(int status) {
    const auto* found = std::ranges::find(kStatusNames, status, &std::pair<int, const char*>::first);
    return found == std::end(kStatusNames) ? std::to_string(status) : found->second;
}

void Http::post(std::string url, const Json& body, const Component* owner, Callback callback) {
    send({std::move(url), body.dump()}, owner, std::move(callback));
}

void Http::get(std::string url, const Component* owner, Callback callback) {
    send({std::move(url), std::nullopt}, owner, std::move(callback));
}

void Http::send(HttpRequest request, const Component* owner, Callback callback) {
    pending_[++lastId_] = {Pin(owner), std::move(callback)};
    service<Transport>().startRequest(lastId_, std::move(request));
}

void Http::beginFrame() {
    if (lastId_ == 0) return;
    for (const auto& answered : service<Transport>().takeReplies()) {
        const auto entry = pending_.extract(answered.first);
        if (entry && entry.mapped().callback) guarded(nullptr, [&] { entry.mapped().callback(answered.second); });
    }
}

}  // namespace pertasa
