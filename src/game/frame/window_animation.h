#pragma once

#include "engine/scene/attributes.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"

namespace pertasa {

class Box;
class Image;

/// Opens a window with a pop and closes it with a shrink, on scaled time unless the game is paused.
///
/// Every dialog carries one, which moves its "window" and fades its "veil"; the dialog's on-close names what ends it
/// when the shrink is over. On anything else it moves its own node.
class UiWindowsEnableAnimation : public Component {
public:
    bool AutoStart = true;
    float StartDelay = 0;
    /// The scale from which it grows, and the one to which it overshoots.
    float DefaultScale = 0.01f, ToScale = 1.08f;
    /// The length of the overshoot and of the settle. The closing takes twice as long.
    float AnimDuration80Percent = 0.2f;
    Ease OpenEase = Ease::OutCirc, CloseEase = Ease::OutCirc;

    void bind(Binder& b) override;
    void StartOpenAnim();
    /// Fades `ToDisable` out, and then calls its IClosabeUI. Does nothing while a closing runs.
    void StartCloseAnim(Node& ToDisable);
    /// Shrinks this node away and then runs its `then` action, or else closes the nearest closable node at or above
    /// this one.
    void StartCloseAnim();
    /// Closes the nearest closable node at or above this one now, as the end of a closing does.
    void CloseWindow();
    bool isClosing() const { return closing_; }
    /// Stops a closing that runs, before it ends the window, and pops the window open again.
    void reopen();

private:
    void onEnable() override;
    void onDisable() override;
    /// Windows are placed after they are shown, and may move in front of one another later.
    void lateUpdate() override;
    Routine openAfterDelay();
    Node& panel() const;
    Ref<Image> backdrop() const;
    void finishClosing(Node& closed);
    void undoClosing();

    Ref<Node> panel_;
    Tween hold_;
    Ref<Image> imgFadeBack;
    /// A dialog's title, which only the dialog in front shows: under a smaller one it would stand out above its title.
    Ref<Node> ribbon_;
    /// What ends the window when its shrink is over, in place of the closable's Close.
    Action then_;
    bool endsWithThen_ = false;
    /// What the last closing faded, with the opacity that it had.
    Ref<Box> faded_;
    float fadedFrom_ = 1;
    bool tapThroughBefore_ = false;
    bool closing_ = false;
};

}  // namespace pertasa
