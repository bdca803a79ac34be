#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"

namespace pertasa {

class Button;
class Label;

/// The window of free rewards: a ladder of three adverts with waits between them, and one gift for each social channel.
class FreeCoin : public Component, public IClosabeUI {
public:
    /// Whether an advert is ready for a user who has never opened this window.
    static bool hasUnseenAdvert();

    void bind(Binder& b) override;
    void Init();
    /// Plays advert 1, 2 or 3.
    void V(int index);
    /// The advert was watched to its end.
    void EdndAds();
    void InitSpineGift();
    void Close() override;

private:
    void update() override;

    int GetTimeToEnd() const;
    void climb(int waitSeconds);
    void SetTimer(int second);
    void CheckAdsBtn();
    void DoCheckActiveButtons();
    void CheckLastAdsTime();
    void hideAdvertMarks();
    void visit(std::string_view channel);
    void open_giftserver();
    void showChannelMarks();

    /// By the step of the ladder.
    std::vector<Ref<Button>> VedioGift_btn;
    std::vector<Ref<Label>> VedioGift_txt;
    std::vector<Ref<Node>> alarmFreeCoin, Tick;
    Ref<Node> alarmInstagram, alarmDiscord, SpineGiftAlarm;
    Ref<Label> Timer, SpineGiftTimer;
    /// When the next advert unlocks, on the server's clock; 0 for no wait.
    int LastAdsWatched = 0;
    /// The adverts rewarded in this cycle.
    int LastAdsWatchedStep = 0;
};

}  // namespace pertasa
