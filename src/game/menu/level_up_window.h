#pragma once

#include "engine/scene/component.h"
#include "game/frame/closable.h"

namespace pertasa {

class Image;
class Label;

/// Announces the user's new level and hands out its bag.
class LevelupWin : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init();
    void Click();
    /// The server has accepted the bag.
    void BagOpened() { Close(); }
    /// Goes on to the next level if the XP reaches that too.
    void Close() override;

private:
    Ref<Label> NewLevel, title_;
    Ref<Image> bagIco;
};

}  // namespace pertasa
