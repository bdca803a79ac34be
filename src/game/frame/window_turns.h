#pragma once

#include <deque>
#include <functional>
#include <vector>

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
    /// Whether the window of a turn is still there.
    using Showing = std::function<bool()>;
    /// Said once by every turn, at once or when its window has arrived; an empty answer means that it opened nothing.
    using Opened = std::function<void(Showing)>;
    using Turn = std::function<void(const Opened&)>;

    /// As long as it exists and has not hidden itself.
    static Showing whileShown(Ref<Node> window);

    /// While `goesOver` holds, the turn opens at once, over what shows; the turns after it wait for both.
    void add(Turn turn, std::function<bool()> goesOver = {});
    /// Starts the next turns once their windows have gone. Called every frame.
    void advance();
    /// Whether a window of these turns is showing, or on its way.
    bool busy();

private:
    void start(const Turn& turn);

    std::deque<Turn> waiting_;
    std::vector<Showing> showing_;
    int opening_ = 0;
    bool advancing_ = false;
};

}  // namespace pertasa
