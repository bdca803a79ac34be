#include "game/frame/window_turns.h"

namespace pertasa {

WindowTurns::Showing WindowTurns::whileShown(Ref<Node> window) {
    return [window] { return window && window->isActive(); };
}

void WindowTurns::add(Turn turn) {
    waiting_.push_back(std::move(turn));
    advance();
}

bool WindowTurns::busy() const {
    return opening_ || (showing_ && showing_());
}

void WindowTurns::advance() {
    // A turn that answers at once comes back here, and the loop goes on with the next.
    if (advancing_) return;
    advancing_ = true;
    while (!busy() && !waiting_.empty()) {
        const Turn turn = std::move(waiting_.front());
        waiting_.pop_front();
        opening_ = true;
        showing_ = {};
        turn([this, number = ++turnNumber_](Showing showing) {
            if (number != turnNumber_ || !opening_) return;
            opening_ = false;
            showing_ = std::move(showing);
            advance();
        });
    }
    advancing_ = false;
}

}  // namespace pertasa
