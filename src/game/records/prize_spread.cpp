// Prizes of duplicates and technique uses land on a few of a team's cards instead of thinly on all.

#include "game/records/draws.h"
#include "game/records/lists.h"
#include "game/records/teamdata.h"

namespace pertasa {
namespace {

/// A card, or one technique of a card, that may receive a part of the prize.
struct weightNode {
    std::string Id;
    PlayerSkillType SkillType = PlayerSkillType::none;
    int Count = 0;
};

/// The lottery that hands out a prize one unit at a time. Every node holds one ticket.
class weightTable {
public:
    void Full(const PlayerList& AllPlayer) {
        for (const PlayerPtr& card : AllPlayer) List.push_back({card->id});
    }

    /// Enters every technique of up to `Count` cards that have an open one.
    void FullForAction(const PlayerList& AllPlayer, int Count) {
        PlayerList eligible = filtered(AllPlayer, &player::OpenSkillCount);
        if (std::ssize(eligible) < Count) {
            for (const PlayerPtr& card : eligible) enterTechniques(*card);
        } else {
            for (int i = 0; i < Count; ++i) enterTechniques(*takeOne(eligible));
        }
    }

    /// Gives a duplicate to a new receiver until there are `target`, and then to one of those.
    void Turn(int target) {
        const auto receivers = nodesWhere([](const weightNode& node) { return node.Count > 0; });
        const auto others = nodesWhere([](const weightNode& node) { return node.Count == 0; });
        ++drawOne(std::ssize(receivers) < target ? others : receivers)->Count;
    }

    /// Gives a use to any technique but the last receiver, unless that is the only one.
    void TurnAction() {
        const auto candidates = nodesWhere([&](const weightNode& node) { return &node != last_; });
        if (!candidates.empty()) last_ = drawOne(candidates);
        if (last_) ++last_->Count;
    }

    std::vector<BagReward_Card> Result() const {
        std::vector<BagReward_Card> rows;
        for (const weightNode& node : List) {
            if (node.Count > 0) rows.push_back({node.Id, node.Count});
        }
        return rows;
    }

    std::vector<BagReward_Action> ResultForAction() const {
        std::vector<BagReward_Action> rows;
        for (const weightNode& node : List) {
            if (node.Count > 0) rows.push_back({node.Id, node.SkillType, node.Count});
        }
        return rows;
    }

private:
    void enterTechniques(const player& card) {
        for (const PlayerSkill& skill : card.MySkill) List.push_back({card.id, skill.Type});
    }

    std::vector<weightNode*> nodesWhere(const std::function<bool(const weightNode&)>& passes) {
        std::vector<weightNode*> nodes;
        for (weightNode& node : List) {
            if (passes(node)) nodes.push_back(&node);
        }
        return nodes;
    }

    std::vector<weightNode> List;
    weightNode* last_ = nullptr;
};

int drawCardReceivers(int duplicates) {
    const int most = duplicates <= 7 ? 3 : duplicates <= 18 ? 4 : 5;
    return rng().range(2, most + 1);
}

int drawTechniqueReceivers(int uses) {
    return rng().range(uses <= 13 ? 3 : 4, 6);
}

}  // namespace

std::vector<BagReward_Card> teamdata::distribution(int Count, CardType cardType) const {
    return distribution(FindRarity(cardType), Count);
}

std::vector<BagReward_Card> teamdata::distribution(const PlayerList& P, int Count) {
    if (Count == 0 || P.empty()) return {};
    weightTable table;
    table.Full(P);
    const int target = std::min(static_cast<int>(P.size()), drawCardReceivers(Count));
    for (int i = 0; i < Count; ++i) table.Turn(target);
    return table.Result();
}

std::vector<BagReward_Action> teamdata::distributionAction(int Count, int target) const {
    return distributionAction(players, Count, target);
}

std::vector<BagReward_Action> teamdata::distributionAction(const PlayerList& P, int Count, int target) {
    if (target == -1) target = drawTechniqueReceivers(Count);
    weightTable table;
    table.FullForAction(P, std::min(static_cast<int>(P.size()), target));
    for (int i = 0; i < Count; ++i) table.TurnAction();
    return table.ResultForAction();
}

void teamdata::distributionActionAndApplay(int Count, int targetCount) {
    for (const BagReward_Action& row : distributionAction(Count, targetCount))
        ApplayPlayer(row.id, row.type, row.count);
}

}  // namespace pertasa
