#pragma once

// The windows that only show a national tournament.

#include "game/tournaments/national_tournament.h"

namespace pertasa {

class Image;
class TowStatusBtn;

/// The results of the stage that has just been played.
class NationalTorResult : public Component {
public:
    void bind(Binder& b) override;
    void DrawMatch(const std::vector<Match>& list, NationalTorCtrl& ctrl);
    void close();

private:
    Ref<Node> RootPool;
    Ref<NationalTorCtrl> _NationalTorCtrl;
};

/// Announces a new stage, or the user's place in the final.
class NationalTorView : public Component {
public:
    void bind(Binder& b) override;
    /// Doors count the announced stages from 0. A rank of 1 or 2 shows an end screen instead.
    void InitDor(int d, int rank, NationalTorCtrl& TorCtrl);
    void close();
    void GetGiftBtnClick();

private:
    Ref<NationalTorCtrl> _NationalTorCtrl;
    std::vector<Ref<Node>> leaguePage, worldCupPage, endPage;
    Ref<Label> title;
    Ref<Image> cup;
    Ref<Label> cupName;
    int Last_dor = 0, MyRank = -1;
};

/// Standings, pairings and prizes, on tabs.
class NationalTorDetails : public Component {
public:
    void bind(Binder& b) override;
    void Init(NationalTorCtrl& TorCtrl);

private:
    void select(int index);

    Ref<NationalTorCtrl> _NationalTorCtrl;
    std::vector<Ref<TowStatusBtn>> tab;
    std::vector<Ref<Node>> page;
    std::vector<Ref<PrizeStrip>> placePrize;
};

}  // namespace pertasa
