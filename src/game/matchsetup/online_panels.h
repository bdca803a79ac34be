#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"

namespace pertasa {

/// What the two panels that start online duels share: the standings, the stages and the short cuts.
class OnlinePanel : public Component {
public:
    void bind(Binder& b) override;
    /// Starts a search of this type.
    void Click(int ID);
    void ChengeBall();
    void ChengeShirt();
    void Sub();

protected:
    /// Each stage is locked below its account level.
    void open(std::initializer_list<int> stageLevels);

private:
    Ref<Label> DayPoint, DayRank, WeakPoint, WeakRank;
    std::vector<Ref<Node>> Stages;
};

/// The panel for whole matches.
class Match_Online : public OnlinePanel {
public:
    void bind(Binder& b) override;
    void Init();
};

/// The panel for serve duels, with a small stock of practice duels.
class Match_Online1v1 : public OnlinePanel, public MsgReceiver {
public:
    static constexpr int kFullStock = 3;

    void bind(Binder& b) override;
    void Init();
    void train();
    /// Adds to the stock.
    void SetOpenMatch(int C);
    void MsgCallback(const MsgResult& res) override;

private:
    Ref<Label> OpenMacthCount;
};

}  // namespace pertasa
