#pragma once

#include "engine/scene/node.h"
#include "game/records/profile.h"

namespace pertasa {

class Image;
class Label;

/// Shows the prizes that the server has granted, one after another, and claims them.
class TakeRemotePrize : public Component {
public:
    void bind(Binder& b) override;
    /// Shows the first prize that waits, or else hides.
    void check();
    void click();

private:
    void Show(const RemotePrize& shown);

    RemotePrize prize;
    Ref<Label> title, desc;
    Ref<Image> bag, championCup;
};

}  // namespace pertasa
