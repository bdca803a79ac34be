#pragma once

#include "engine/core/prize_tables.h"
#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/records/teamdata.h"
#include "game/server/login_listener.h"
#include "game/squad/therapy.h"
#include "game/tournaments/my_day_match.h"

namespace pertasa {

class Label;
class PriceTag;
class ScrollView;
class TeamCell;
enum class MatchcDifficultyMode;

/// One match that the server offers today.
struct Day_Match {
    struct Amounts {
        int coin = 0, gem = 0, eCash = 0;

        /// The first of the three that is above 0.
        CurrencyToPay first() const;
    };

    /// An empty HomeID is the user's own team: a special match.
    std::string _id, HomeID, AwayID;
    Amounts price, homeAward, awayAward;
    int StartTime = 0, EndTime = 0;
    /// The computer's, when the user plays at home and away, and then the same for the revenge.
    std::array<MatchcDifficultyMode, 4> difficulty{};

    void Init(const Json& J);
    bool isOpen(int now) const { return StartTime < now && now < EndTime; }
    /// The user's record of it, or null.
    const My_Day_Match* record() const;
    bool isFree() const { return HomeID.empty() && !record(); }
};

/// The list of the day's matches, and their server calls.
class NationalLegue_Day : public Component, public MsgReceiver, public LoginListener {
public:
    static constexpr int kOpeningLevel = prizes::kDayMatchLevel;

    std::vector<Day_Match> All_DAY_Match;

    void bind(Binder& b) override;
    void onShopOffersLoaded(const Reply&) override { GetList(true); }
    void init();
    /// Checks the balance and starts the match with the user on the side "H" or "A".
    void Gomath(const Day_Match& mymatch, const std::string& myteam);
    void SetResult(const std::string& tor_id, const Match& m);
    /// Whether the video that opens this match's revenge has been watched.
    static bool isInList(std::string_view id);
    void Requestvedio(const std::string& id);
    void MsgCallback(const MsgResult& Res) override;

private:
    void GetList(bool fromstart);
    void StartMatch(const Day_Match& mymatch, const std::string& myteam);
    void sortMatch();
    void DrawList();
    void refreshAndCheck();
    void update() override;

    Ref<ScrollView> Root;
    Ref<Node> NoMatch;
    Ref<Label> ToEndTxt;
};

/// One row of the list: a match to play, a revenge, or a result.
class DayMatchObj : public Component {
public:
    void bind(Binder& b) override;
    void Draw(const Day_Match& match, NationalLegue_Day& window);

private:
    Day_Match mymatch;
    Ref<NationalLegue_Day> window_;
    Ref<TeamCell> Team1, Team2;
    Ref<PriceTag> Enter, homePrize, awayPrize;
    Ref<Node> EnterRoot, MatchBtnRoot_H, MatchBtnRoot_A, Vedio, tick, zarbdar, winBg, lossBg;
    std::vector<Ref<Label>> playText;
    Ref<Label> Resulttxt;
};

}  // namespace pertasa
