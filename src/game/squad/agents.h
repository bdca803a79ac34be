#pragma once

// Selling a card. Agents look for a club for some time; what they find is drawn when they start, and kept on the
// device.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/frame/message_box.h"
#include "game/records/player.h"

namespace pertasa {

class Card_Player;
class Label;

/// A club's offer.
struct AgentInNode {
    int OfferCost = 0;
    std::string OfferTeam;

    int agentsShare() const;
    int usersShare() const;
};

/// One search for one card.
struct AgentInSel {
    std::string playerId;
    int EndUnix = 0;
    /// Empty when no club is found.
    std::vector<AgentInNode> All_offer;

    static AgentInSel FromJson(const Json& json);
    Json ToJson() const;
};

/// The agents' window.
class SelPlayerAgent : public Component, public IClosabeUI, public MsgReceiver {
public:
    void bind(Binder& b) override;
    void Init(std::string id);
    std::optional<AgentInSel> GetPlayerOffer(std::string_view id);

    /// The free search, and the one for gems, which replaces the card's earlier search.
    void StartFind();
    void FindProfisional();
    void SellPlayer();
    /// Releases the card for nothing.
    void DeletePlayer();
    void Cancel();
    void Close() override { setActive(false); }
    void MsgCallback(const MsgResult& result) override;

private:
    enum class Panel { Start, Searching, Offer, NoClub };

    void update() override;
    /// False when the store could not be read, and has been dropped.
    bool load();
    void save() const;
    void Show(Panel panel);
    void EndTimer();
    const AgentInSel* search() const;
    int GetTypeGemCost() const;
    /// Each warns if it does not hold.
    bool hasSpareCard() const;
    bool hasFreeAgent(std::string_view notCounting) const;
    void Add(int seconds, int chance);
    void forgetSearch();
    void acceptOffer();
    void MakeChange(int coins);

    std::string LastId;
    std::vector<AgentInSel> AllOfer;
    bool intimer = false;
    Ref<Card_Player> Pl;
    Ref<Label> gemCosttxt, timer;
    std::vector<Ref<Label>> txtdata;
    std::vector<Ref<Node>> panels_;
    Ref<Node> freeSearch_, release_, sell_, cancel_;
};

}  // namespace pertasa
