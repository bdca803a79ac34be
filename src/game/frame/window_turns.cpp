/*
 * Runs turns one after another: a turn starts only when no earlier one is unanswered and no
 * reported window still shows, and both add and an answer try to move the queue on.
 */
#include "game/frame/window_turns.h"

#include <memory>

namespace pertasa {

WindowTurns::Showing WindowTurns::whileShown(Ref<Node> window) {
    return [window] { return window && window->isActive(); };
}

void WindowTurns::add(Turn turn, std::function<bool()> goesOver) {
    if (goesOver && goesOver()) return start(turn);
    waiting_.push_back(std::move(turn));
    advance();
}

bool WindowTurns::busy() {
    std::erase_if(showing_, [](const Showing& showing) { return !showing(); });
    return opening_ > 0 || !showing_.empty();
}

void WindowTurns::advance() {
    // A turn that answers at once comes back here, and the loop goes on with the next.
    if (advancing_) return;
    advancing_ = true;
    while (!busy() && !waiting_.empty()) {
        // The turn leaves the queue before it runs, since it may itself call add.
        const Turn turn = std::move(waiting_.front());
        waiting_.pop_front();
        start(turn);
    }
    advancing_ = false;
}

void WindowTurns::start(const Turn& turn) {
    ++opening_;
    turn([this, answered = std::make_shared<bool>(false)](Showing showing) {
        // The copies of the callback share this flag, so a second answer cannot lower the count
        // again.
        if (std::exchange(*answered, true)) return;
        --opening_;
        if (showing) showing_.push_back(std::move(showing));
        advance();
    });
}

}  // namespace pertasa
