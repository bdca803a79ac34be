#pragma once

#include <deque>
#include <functional>

#include "engine/scene/node.h"

namespace pertasa {

/// Windows that open by themselves take turns, so that none covers another: each opens once the one before it has
/// gone. A turn that finds the screen free opens at once.
///
///     Connector::ins->windowTurns.add([](const WindowTurns::Opened& opened) {
///         ObjectPooling::ins->implant_levelupWin([opened](LevelupWin& window) {
///             window.Init();
///             opened(WindowTurns::whileShown(window.node()));
///         });
///     });
class WindowTurns {
public:
    /// Whether the window of the running turn is still there.
    using Showing = std::function<bool()>;
    /// Said once by every turn, at once or when its window has arrived; an empty answer means that it opened nothing.
    using Opened = std::function<void(Showing)>;
    using Turn = std::function<void(const Opened&)>;

    /// As long as it exists and has not hidden itself.
    static Showing whileShown(Ref<Node> window);

    void add(Turn turn);
    /// Starts the next turns once their windows have gone. Called every frame.
    void advance();
    /// Whether a window of these turns is showing, or on its way.
    bool busy() const;

private:
    std::deque<Turn> waiting_;
    Showing showing_;
    bool opening_ = false, advancing_ = false;
    int turnNumber_ = 0;
};

}  // namespace pertasa
