#pragma once

#include "game/frame/message_box.h"
#include "game/rewards/bag_contents.h"

namespace pertasa {

class Card_Player;
class Image;
class Label;
class ScrollView;
class ShowPrizeNode;
struct Picture;
struct Reply;

/// One prize in the summary of an opened bag, with a button to level the player up or to wear the item.
class Bag_EndCard : public Component, public MsgReceiver {
public:
    void bind(Binder& b) override;
    /// `all` are the bag's rows, for the other techniques of the same player.
    void draw(const Bag_Gift_View_Node& N, const PrizeRows& all = {});
    /// The extra duplicates of a video.
    void drawCard(const Bag_Gift_View_Node& N);
    void MsgCallback(const MsgResult& RES) override;

private:
    void DisbleAll();
    void drawPlayer(const player& card);
    void drawThing(std::string_view background, const Picture* picture, std::string_view caption);
    /// `Use` and `UseFree`: the level-up of a player, the wearing of an item.
    void Click();
    void wearItem();
    void LevelUpclick();
    void onLevelUp(const player& before, const Reply& reply);

    Bag_Gift_View_Node row_;

    Ref<Card_Player> cardp;
    Ref<ShowPrizeNode> ActionPrizeNode;
    Ref<Image> SilverCard, picture_;
    Ref<Label> caption_, txtCount, price_, useCaption_;
    Ref<Node> Use, UseFree, NewPlayerAlarm, priceTag_;
};

/// Presents an opened bag: the pack shakes and bursts, each tap turns a prize over, and a summary lists them all.
/// Everything has been credited before it opens.
class OpenBagWin : public Component {
public:
    void bind(Binder& b) override;
    /// `type` chooses the pack's picture; `directType` says where the menu returns to.
    void ShowGift(PrizeRows t, BagType type, DirectBagType directType);
    /// The back key: a tap, or in the summary the way out.
    void ClickBack();

private:
    enum class Phase { Closed, Shaken, Revealing, Summary };

    void Click();
    Routine IE_PackAnims();
    Routine Open();
    Routine reveal(Bag_Gift_View_Node row);
    Routine turnCard(Color tint);
    Routine Counetr(int start, int end);
    void showThing(const Picture* picture, std::string_view caption);
    void ClickAction();
    void putMenuAside();

    void EndOpen();
    /// Shows `moreBelow` while the summary goes on below the view.
    void listMoved();
    void scrollDown();
    void MoreClick();
    void giveExtraCards();
    void Back();

    PrizeRows AllGift;
    /// One for each tap.
    PrizeRows reveals_;
    std::size_t Index = 0;
    Phase phase_ = Phase::Closed;
    bool CanClick = false;
    BagType LastBagType = BagType::clock;
    DirectBagType directBagType = DirectBagType::none;
    /// Their quotient sets the size of the video's prize.
    int SumCard = 5, CountCard = 1;
    /// The my-players screen was hidden for this window.
    bool ActiveUpdatePlayer = false;

    Ref<Node> stage_, StartAlarm, HandAnim, SkipBtn, Parti_Hourly, Parti_Vip, burst_;
    Ref<Image> pack_, card_, thingPicture_;
    Ref<Node> thing_, total_;
    Ref<Label> thingCaption_, totalValue_;
    Ref<ShowPrizeNode> playerPanel_;
    Ref<Node> EndObj, MoreObject, videoOffer_, moreBelow_;
    Ref<ScrollView> list_;
    Ref<Bag_EndCard> extraCards_;
};

/// The picture of an `Item` row's ball, kit or logo, or of a currency row's currency.
const Picture* pictureOf(const Bag_Gift_View_Node& row);

}  // namespace pertasa
