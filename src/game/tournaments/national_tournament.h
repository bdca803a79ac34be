#pragma once

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/records/teamdata.h"
#include "game/rewards/bag_records.h"
#include "game/squad/therapy.h"
#include "game/tournaments/national_state.h"

namespace pertasa {

class Button;
class CreateNationalTor;
class Label;
class PrizeStrip;

/// A package of the team management: levels for every player, technique uses and matches without injury.
struct TeamPackage {
    bool exists = false;
    int lvl = 0, tec = 0, injshield = 0;
    CurrencyToPay price;
};

/// Runs the league or the world cup on the device, and draws its entry in the hub.
class NationalTorCtrl : public Component, public NationalState, public MsgReceiver {
public:
    /// This many technique uses stand for no limit.
    static constexpr int kUnlimited = 1000;
    /// What a package of the options reads for its levels or uses when it is switched off.
    static constexpr int kUnconfigured = -1;
    static constexpr int kNoDoor = -1;

    int Minlevel = 0;
    /// The tournament's own copy of the built-in team.
    teamdata MyTeamData;
    arange MyTeamArange;

    void bind(Binder& b) override;
    void Init();
    bool isStartTour() const;
    bool isOpenDay() const { return openingDays().isOpen(); }
    void SaveToJson() const;
    void SaveTeam() const;

    CurrencyToPay GetCost(std::string_view code) const;
    TeamPackage GetTecData(int id) const;
    TeamPackage GetTrainData(int id) const;
    static bag_prize_Node prizeFor(int place);
    int healingPrice(const player& card) const;

    void StartTor();
    void CreateToor(const std::string& myteam, CurrencyToPay cost);
    void GoWin();
    /// `played` has the fixture's sides. It is null for a match that was given up.
    void EndMatch(const PlayerList& AllChanedPlayer, const Match* played);
    /// Simulates what is left of the stage, and shows the results if the user took part.
    void PlayCurLevel();
    /// Enters the next stage, and plays on until the user has a match.
    void EndResult();
    void CloseTor(int MyRank);

    /// The server time before which the next match may not start.
    int nextMatchTime() const;
    void shortenWait(int seconds) const;
    /// Gives the team the technique uses of this door of the bracket view, once.
    void giveStageGift(int door);
    void Technic(int action_count, int Door = kNoDoor);
    void MakeInjurihealth(std::string_view id);
    void MsgCallback(const MsgResult& result) override;

private:
    std::string key(std::string_view name) const { return (isWorldCup() ? "WorldCup_" : "") + std::string(name); }
    static OpeningDays openingDays();
    void LoadFromJson();
    void LoadTeam();
    void DeleteJson();
    void refresh();
    Routine runClock();
    void begin(const std::string& myteam);
    void Find_CurLevel_math();
    void announce(int door, int rank = -1);
    void SeTimer(int seconds) const;
    void MakeInjuri();
    void redrawWindow() const;
    void finishClosing(const Json& cups);

    Ref<Button> EnterBtn;
    Ref<Node> MinLevelBtn, Continu, Week, endPanel, alarm;
    Ref<Label> Minlevel_txt, weekText, clockToStart, ClockToEnd;
    Ref<PrizeStrip> prize;
    Ref<CreateNationalTor> CTR;
    int L_MyRank = kNoPlace;
};

}  // namespace pertasa
