#include "engine/net/reply_queue.h"

#include "engine/scene/world.h"

namespace pertasa {

void ReplyQueue::Enqueue(Action action) {
    const std::scoped_lock held(lock_);
    actions_.push_back(std::move(action));
}

void ReplyQueue::drain() {
    const std::scoped_lock held(lock_);
    while (!actions_.empty()) {
        const Action action = std::move(actions_.front());
        actions_.pop_front();
        if (action) guarded(nullptr, action);
    }
}

Http::Callback ReplyQueue::passing(Http::Callback result, const Component* owner) {
    return [this, result = std::move(result), owner = Pin(owner)](const Reply& reply) {
        Enqueue([result, reply, owner] {
            if (result) result(reply);
        });
    };
}

}  // namespace pertasa
