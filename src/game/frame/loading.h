#pragma once

#include "engine/scene/node.h"
#include "game/frame/closable.h"

namespace pertasa {

class Image;

/// The overlay that covers a screen while a request is under way. Nothing is counted: the first End hides it.
class Loading : public Component {
public:
    /// The overlay that was first shown last, which may be one inside the match screen. Menus use menuLoading().
    static inline Ref<Loading> Ins;

    void bind(Binder& b) override;

    /// Dims the screen.
    void StartLoading() { show(true); }
    /// Blocks taps as well, but leaves the screen clear.
    void StartWhiteLoading() { show(false); }
    void End() { setActive(false); }

private:
    void onStart() override { Ins = this; }
    void show(bool dark);

    Ref<Image> veil_;
    Ref<Node> darkContent_, clearContent_;
};

/// The menu's overlay. It exists from the start-up on.
Loading& menuLoading();
/// Ends the menu's overlay, if there is one yet.
void endLoading();

/// Closes its node when asked, or by itself some time after each showing.
class Destroying : public Component, public IClosabeUI {
public:
    /// Seconds; 0 never closes by itself.
    float AutoDestroy = 0;
    /// False only switches the node off.
    bool isdes = true;

    void bind(Binder& b) override;
    void Close() override;

private:
    void onEnable() override;
};

}  // namespace pertasa
