#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "game/modes/story_step.h"
#include "game/records/teamdata.h"

namespace pertasa {

class Arrange;
class ArrangeShow;
class Image;
class Label;
class PreMatch_ChangePlayer;
class TextInput;
class story_target;
enum class MatchType;

/// A team's logo, name and rating.
class TeamBanner : public Component {
public:
    void bind(Binder& b) override;
    void show(teamdata& team);

private:
    Ref<Image> logo_, rateBack_;
    Ref<Label> name_, rate_;
};

/// The sign between two ratings.
class CompareIco : public Component {
public:
    void init(int x, int y);
};

/// The two line-ups side by side, with the button that starts the match.
class PreMatch_Player : public Component {
public:
    Ref<PreMatch_ChangePlayer> preMatch_ChangePlayer;

    void bind(Binder& b) override;
    void init();
    void GoView();
    void GoArrange();
    void Tab(int index);
    void GotoClothes();
    void Click();

private:
    static teamdata& currentHomeTeam();
    void showTab(bool editing);

    Ref<CompareIco> compare;
    Ref<ArrangeShow> arrMyTeam, arrOppTeam;
    Ref<Arrange> _Arrange;
    Ref<Image> tint_;
    Ref<Node> view_, ViewImg, ArrangeImg, storyPlay_, play_;
    Ref<Label> energy_;
};

/// The screen before a match: both teams, the rules and the prizes. It keeps its own copy of the opponent.
class PreMatch : public Component {
public:
    PERTASA_NESTED_ENUM(PreMathType, Story, H2h, baseLayer);

    Ref<PreMatch_Player> preMatch_Player;
    PreMathType MyType = PreMathType::baseLayer;
    MatchType matchType{};
    bool HometeamIsMy = true;
    /// The team on the right.
    teamdata LastTeam;
    int LastSelStep = 0;

    void bind(Binder& b) override;
    /// The team on the left: the user's own, or the one that a tournament gave.
    teamdata& hometeam();
    /// The story match's length as the user has set it.
    int storySeconds() const;
    Color tint() const;

    void ShowBaseLayer(const teamdata& t, MatchType MTypy, bool hometeamIsMy);
    void ShowBaseLayer(const teamdata& t, const teamdata& htem, MatchType MTypy, bool hometeamIsMy);
    void HndlChallange(const StoryStep& tmp, const teamdata& t, int LastselStep);
    /// `keys` are at stake, and `goMath` starts the duel.
    void ShowH2hMath(const teamdata& t, int keys, std::function<void()> goMath);
    void ShowH2hRevengeMath(const teamdata& t, int keys, std::function<void()> goMath) {
        ShowH2hMath(t, keys, std::move(goMath));
    }
    void Go_H2H_Math() const { goH2h_(); }
    void DrawGift();
    void Click();
    void Up();
    void Down();

private:
    void open(PreMathType kind, MatchType type, const teamdata& opponent, std::string_view title);
    void showBaseLayer(const teamdata& t, MatchType type, bool hometeamIsMy);
    void DrawBaseLayerGift();
    /// Each row shows only if it has a text.
    void showPrizes(const std::vector<std::pair<std::string_view, std::string>>& amounts);

    std::optional<teamdata> givenHome_;
    std::function<void()> goH2h_;
    int stepSeconds_ = 0;

    Ref<TeamBanner> myTeam_, oppTeam_;
    std::vector<Ref<story_target>> AllTargetNode;
    std::vector<Ref<Image>> titleimg;
    Ref<Image> tint_;
    Ref<Label> Tile, txt, energy_;
    Ref<TextInput> Timer;
    Ref<Node> gift_, prizes_, time_, storyPlay_, play_;
};

}  // namespace pertasa
