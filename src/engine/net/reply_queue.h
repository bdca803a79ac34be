#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "engine/net/http.h"

namespace pertasa {

/// Hands actions from any thread to the main thread, which runs them in its client's per-frame drain, in the order in
/// which they came and one at a time.
class ReplyQueue {
public:
    using Action = std::function<void()>;

    /// Waits while another thread drains.
    void Enqueue(Action action);
    /// Runs every queued action while holding the lock, so that an action queued by the main thread meanwhile runs in
    /// this drain and one queued by another thread waits for the next. An action that fails is reported, and the
    /// others still run.
    void drain();
    /// An HTTP callback that hands the reply to `result` through this queue, with `owner` kept in memory until then.
    Http::Callback passing(Http::Callback result, const Component* owner);

private:
    // Recursive, because an action that the drain runs may queue another.
    std::recursive_mutex lock_;
    std::deque<Action> actions_;
};

}  // namespace pertasa
