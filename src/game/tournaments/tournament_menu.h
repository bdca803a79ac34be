#pragma once

#include "game/tournaments/classic_tournament.h"
#include "game/tournaments/day_matches.h"
#include "game/tournaments/national_tournament.h"
#include "game/tournaments/national_windows.h"
#include "game/tournaments/team_management.h"

namespace pertasa {

/// The hub, through which every tournament window is opened, found and closed.
class TrnmentMenu : public Component {
public:
    Ref<NationalTorCtrl> VNLCtrl, WorldCupCtrl;
    Ref<classicTournament> Tour1, Tour2;
    Ref<NationalLegue_Day> nationalLegue_Day;
    /// Empty until it is first needed.
    Ref<TeamManament> _TeamManament;
    /// At most one of the two exists.
    Ref<NationalTorMatchWin> nationalTorMatchWin;
    Ref<ClassicTorMatchWin> classicTorMatchWin;

    void bind(Binder& b) override;
    /// Opens the list of entries.
    void Init();
    void Hide();
    NationalTorMatchWin& implant_nationalTorMatchWin(NationalTorCtrl& tournament);
    ClassicTorMatchWin& implant_classicTorMatchWin(int type);
    void showDayMatches();
    TeamManament& teamPanel();

    /// The national tournament, and the type of the classic one, that was opened last.
    Ref<NationalTorCtrl> runningNational() const { return national_; }
    int runningClassicType() const { return classicType_; }
    /// The user's step in the first or second classic tournament; 0 without one.
    int classicStep(bool second) const { return (second ? Tour2 : Tour1)->MyTor.Step; }

private:
    void closeWindows();
    void refreshDayEntry();
    void implant_DayMatch();
    void ShowInf(int X);
    void ShowInfNoCheck(int X);
    void openInfo(int section);

    Ref<Node> ListRoot, dayEntry, dayEnter, dayLocked;
    Ref<NationalTorCtrl> national_;
    int classicType_ = 0;
    bool canInfClic = true;
};

}  // namespace pertasa
