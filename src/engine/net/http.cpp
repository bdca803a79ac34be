#include "engine/net/http.h"

namespace pertasa {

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
