#pragma once

// A screen that offers a video says what it is for, and what watching it brings:
//
//     ADSCtrl::ins->ShowAds(ADSCtrl::adstype::AddEnergy, *this, [this] { refill(); });

#include <functional>
#include <string>

#include "game/frame/message_box.h"

namespace pertasa {

/// Shows the rewarded videos.
class ADSCtrl : public Component, public MsgReceiver {
public:
    /// What a video is watched for. Each purpose has its own zone at the advert service.
    PERTASA_NESTED_ENUM(adstype, main, LossAds, injury, instant, ResetDirectBag, AddEnergy, Baner, ReMatchClassicTor,
                        OpenMatch, RefrehBuyList, openBag, ReSet, BagMorePize, DoubleCoin, DayMatch, nationalRecovery,
                        doubleGem, FriendlyMatchOffer);

    static inline Ref<ADSCtrl> ins;

    /// Runs `reward` when the video has been watched to its end, and otherwise `withdraw`. An asker that has been
    /// destroyed by then gets neither. A video that fails also tells the user; one closed early does not.
    void ShowAds(adstype t, Component& asker, std::function<void()> reward, std::function<void()> withdraw = {});
    /// Has the server pay a video's reward of this kind, and shows the coins that it brings.
    void open_giftserver(std::string type, int value);
    void MsgCallback(const MsgResult& Res) override;

private:
    void onCreate() override { ins = this; }
    void Alarm();

    std::string LastType;
    int LastValue = 0;
};

}  // namespace pertasa
