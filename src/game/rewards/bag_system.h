#pragma once

#include <functional>
#include <map>
#include <vector>

#include "game/frame/message_box.h"
#include "game/rewards/bag_contents.h"
#include "game/server/login_listener.h"

namespace pertasa {

class BagGiveAnim;

/// Keeps the user's bags in their slots, and opens those and the bags that other screens give.
class Bag_Reward_System : public Component, public MsgReceiver, public LoginListener {
public:
    static constexpr int kSlots = 4;
    /// The cost of an opening that a video has paid for.
    static constexpr int kPaidByVideo = -1;

    /// Runs once the server has accepted a direct opening, also after a repeat, with the reply's content.
    using OnOpened = std::function<void(const Json& reply)>;

    std::vector<Bag_RW> AllMyReward;
    /// Found at login, with the slots of the home view.
    Ref<BagGiveAnim> anim;

    void Init(const Json& J);
    /// Shows every bag in its slot.
    void Draw() const;
    /// Null for an empty slot.
    const Bag_RW* bagAt(int place) const;
    /// -1 when all slots are taken.
    int FindFreePlace() const;
    /// The EndUnix of each started bag, in list order.
    std::vector<int> runningTimers() const;

    /// Gives a timed bag, unless all slots are taken. A `Time` of 0 is the standard length. Without `ShowFirst` its
    /// fly-in waits for playPendingFlyIn.
    Bag_RW Take_ONE_BAG(int Time, bool ShowFirst);
    void playPendingFlyIn() const;
    /// A tap on a slot.
    void SelectPlace(int ID);
    /// Starts the timer of a slot.
    void StartBag_CallBack(int ID);
    /// `Cost` is 0 for a bag that is ready, a number of gems, or kPaidByVideo.
    void OpenBag(int ID, BagType bag_type, int Cost);

    /// Opens a bag without a slot, from the prize table of its kind, for `Cost` gems.
    void OpenDirectBag(BagType bag_type, int BagLvl, int Cost, DirectBagType type, int Alt_ID = 0,
                       OnOpened onOpened = {});
    /// The same with a new player, who may be null, and who starts at level 1.
    void OpenDirectBag(BagType bag_type, int BagLvl, int Cost, PlayerPtr newPlayer, DirectBagType type, int Alt_ID = 0,
                       OnOpened onOpened = {});
    /// The same with a prize that the giver has filled in. `newPlayer` may be null.
    void OpenDirectBag_WithGift(const bag_prize_Node& bag_prize, PlayerPtr newPlayer, DirectBagType type,
                                int Alt_ID = 0, OnOpened onOpened = {});
    /// The same as a bag of the kind, which the server is told of and the opening window shows.
    void OpenDirectBag_WithGift(BagType bag_type, const bag_prize_Node& bag_prize, DirectBagType type);

    /// A card at level 1 that the user lacks, of the first type that the bag's table promises; or null.
    static PlayerPtr GetPlayerForBag(BagType bag_type);

    void MsgCallback(const MsgResult& RES) override;
    void onProfileLoaded(const Json& profile) override { Init(profile["Bag_Award"]); }

private:
    /// An opening without a slot.
    struct DirectOpening {
        BagType bagType;
        DirectBagType giver;
        int altId;
        OnOpened onOpened;
        int cost = 0;
    };

    void update() override;
    void AddBag(const Bag_RW& MyR, bool ShowFirst);
    void showInformation(int place, bool forStart) const;
    void sendDirect(const BagContents& contents, const DirectOpening& opening);
    void sendOpening(const Json& body, const std::string& retryKey, const OnOpened& onAccepted);
    void offerRepeat(const std::string& key, std::function<void()> repeat);

    /// By the key of the message box that offers them.
    std::map<std::string, std::function<void()>> repeats_;
};

/// The one bag system.
Bag_Reward_System& bags();

}  // namespace pertasa
