#pragma once

#include "engine/scene/node.h"
#include "engine/scene/tween.h"

namespace pertasa {

class Box;
class Image;

/// Opens a window with a pop and closes it with a shrink, on scaled time.
///
/// On a dialog it moves the "window" and fades the "veil": script="X UiWindowsEnableAnimation"
/// on-close="StartCloseAnim". On anything else it moves its own node.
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
    /// Closes the nearest closable node at or above this one.
    void StartCloseAnim();

private:
    void onEnable() override;
    Routine openAfterDelay();
    Node& panel() const;
    Ref<Image> backdrop() const;
    void finishClosing(Node& closed);
    void undoClosing();

    Ref<Node> panel_;
    Ref<Image> imgFadeBack;
    /// What the last closing faded, with the opacity that it had.
    Ref<Box> faded_;
    float fadedFrom_ = 1;
    bool closing_ = false;
};

}  // namespace pertasa
