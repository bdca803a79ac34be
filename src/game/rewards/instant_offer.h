#pragma once

#include <string>

#include "engine/scene/node.h"

namespace pertasa {

class Image;
class Label;

/// A panel of the friendly lobby that offers technique uses for one card in return for a video.
class instantOffer : public Component {
public:
    /// 1 to 3 while an offer may be made, and 0 before that. The offer holds five uses for each.
    int PlayOfferTime = 0;

    void bind(Binder& b) override;
    /// Hides the panel, and makes an offer when one may be made.
    void init();
    /// Shows the offer of this many uses for a card of the user's team.
    void offer(std::string id, int uses);

private:
    void offerToAStarter();
    void Click();
    void endAds();
    void TakeAction();

    std::string SelectedId;
    int Selectedcount = 0;

    Ref<Label> nam, count;
    Ref<Image> pic;
};

}  // namespace pertasa
