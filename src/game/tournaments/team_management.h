#pragma once

#include "game/tournaments/national_tournament.h"

namespace pertasa {

class Arrange;
class PriceTag;
class ScrollView;
class TowStatusBtn;

/// A training or technique package for the national team.
class TM_Package : public Component, public MsgReceiver {
public:
    void bind(Binder& b) override;
    void init(NationalTorCtrl& ctrl);
    void MsgCallback(const MsgResult& result) override;

private:
    void startBuy();
    void train();

    /// Its member's name in the remote options.
    int id = 0;
    bool isTraining = false;
    TeamPackage t;
    Ref<NationalTorCtrl> _NationalTorCtrl;
    Ref<Label> lvl, tec, shield;
    /// Beside the technique line of a training that makes techniques unlimited.
    Ref<Node> infinit;
    Ref<PriceTag> cost;
};

/// Training, line-up, doctor and techniques of the team that plays a national tournament.
class TeamManament : public Component {
public:
    void bind(Binder& b) override;
    void init(NationalTorCtrl& TorCtrl);
    void AlarmCheck();

private:
    enum Tab { Train, LineUp, Doctor, Tec };
    void Active(int index);
    void listInjured();

    Ref<NationalTorCtrl> _NationalTorCtrl;
    std::vector<Ref<TowStatusBtn>> btn;
    std::vector<Ref<Node>> panel;
    Ref<Arrange> _Arrange;
    Ref<ScrollView> DoctorListRoot;
    Ref<Node> alarm, NotInjury;
};

}  // namespace pertasa
