#pragma once

// The small windows that close a match.

#include <string_view>
#include <vector>

#include "engine/core/prize_tables.h"
#include "engine/scene/node.h"
#include "game/frame/message_box.h"

namespace pertasa {

class Card_Player;
class Image;
class Label;
class Loading;
class PlayerStaticHandler;
class Slider;

/// What the prize window shows. Each mode reports its own prizes to the server.
struct MatchPrizes {
    int WinCoin = 0, WinGem = 0, WinCup = 0, WinEcash = 0, WinAction = 0, WinSeasion = 0, WinBag = 0;

    bool operator==(const MatchPrizes&) const = default;
};

inline constexpr int kWinCups = 14, kSeasonScore = 15, kEventCashPrize = prizes::kEventCashPrize;

/// What each of the four lessons pays.
inline constexpr int kLessonCoins = prizes::kLessonCoins;
/// The coins for a won match at the account's level.
int friendlyCoins();
/// For the first win of this step of the story.
MatchPrizes storyPrizes(int step);

/// The prizes of a match, with the offer to double the coins for a video.
class MatchPrizeWin : public Component, public MatchPrizes, public MsgReceiver {
public:
    Ref<Loading> loading;

    void bind(Binder& b) override;
    void init(bool isWin);
    /// Continues, but after a friendly match only once the server has its result.
    void click();
    void doublePrize();
    /// The video was watched: the extra coins are paid.
    void EndDoubleCoinAds();
    void Back();
    /// A payment of the extra coins that failed may be sent again.
    void MsgCallback(const MsgResult& result) override;

private:
    void payExtraCoins();
    /// Shows the doubled coins, a moment after they were won.
    void tick();

    Ref<Label> Coin, Gem, Cup, Ecash, Action, seasion, bag, nextTxt;
    /// Earned by a watched video and not yet paid.
    int unpaidExtra_ = 0;
    Ref<Node> WinTop, LossTop, DoubleBtn, nothing_;
};

/// One kind of point, compared between the sides. "R" is the home side.
class statisticObj : public Component {
public:
    void bind(Binder& b) override;
    void show(int amountR, int totalR, int amountL, int totalL, std::string_view _title);

private:
    Ref<Slider> fillL, fillR;
    Ref<Label> textL, textR, title;
};

/// The statistics in the summary, and at the end of a match each side's best player.
class staticPanel : public Component {
public:
    void bind(Binder& b) override;
    void init(const PlayerStaticHandler& home, const PlayerStaticHandler& away, bool showBestPlayer);

private:
    std::vector<Ref<statisticObj>> statistic;
    std::vector<Ref<Node>> best_;
    Ref<Card_Player> homeT, awayT;
};

/// The user's new place on the daily leaderboard.
class ShowRank : public Component {
public:
    void bind(Binder& b) override;
    /// Call while the profile still holds the old place.
    void Init(int Now);
    void Deactive() { setActive(false); }

private:
    Ref<Label> Ranktxt, RanKDifftxt;
    Ref<Image> arrow;
};

/// The window that cheers the team on. All that it does is in its layout.
class SpiritUpWin : public Component {};
/// The cheering itself, inside that window.
class SpiritUpWinObj : public Component {};

}  // namespace pertasa
