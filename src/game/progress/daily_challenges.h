#pragma once

// Timed pairs of challenges, one about matches and one about points. The device keeps them; the server pays the gifts.

#include <array>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/node.h"

namespace pertasa {

class Button;
class Image;
class Label;
class Slider;

PERTASA_ENUM(ChallangeTags, PlayMatch, PlayMatchStage2, PlayMatchStage3, Point, Win, ContinuousWin, WinStage2,
             WinStage3, SrvPoint, SpkPoin, BlkPoint, ContinuousSrvPoint);

/// One challenge.
struct ChallangeNode {
    ChallangeTags tag = ChallangeTags::PlayMatch;
    int target = 0, count = 0;
    /// "Coin" or "Gem".
    std::string giftType;
    int gift = 0;

    bool IsComplete() const { return count >= target; }
};

/// The stored state.
struct Challange {
    /// The server time at which the pair ends; 0 before the first.
    int nextTime = 0;
    std::vector<ChallangeNode> allChallange;
    /// By kind: how often it has been completed.
    std::array<int, 12> levels{};
    int level = 0, LastCat = 0;
    /// It was read from the store.
    bool IsFull = false;

    void Init();
    void Sava() const;
    /// Sets an unfinished challenge of this kind back to 0.
    void ResetNode(ChallangeTags tag);
};

/// How far one challenge has come since progress was last shown.
struct TargetComplateNode {
    /// The kind's name.
    std::string txt;
    int prev = 0, now = 0, max = 0;
};

/// The window of the challenges, and their clock.
class DailyChalange : public Component {
public:
    Challange MyChallange;
    std::vector<TargetComplateNode> TargetCompleteList;
    /// The seconds of a period.
    int challengeResetTime = 300;
    bool Active = true;
    /// The user's level is high enough, and the clock runs.
    bool InWork = false, inTime = false;

    void bind(Binder& b) override;
    void Init();
    void Show();
    void NewChallane();
    void reset();
    /// Removes the challenges of this kind.
    void endChallange(ChallangeTags t);
    void AddCount(ChallangeTags tag, int Count);
    void ShowHeader() { TargetCompleteList.clear(); }
    /// The target and the gift of a kind at a level.
    static int GetValue(ChallangeTags Type, int lev);
    static int GetGiftValue(ChallangeTags Type, int lev);

private:
    void update() override;
    void ShowWin();

    Ref<Label> Timer;
    Ref<Node> Alarm, Root, rootWin, empty_;
};

/// The row of one challenge.
class DailyChalangeNode : public Component {
public:
    void bind(Binder& b) override;
    void Draw(const ChallangeNode& Node);
    void Click();

private:
    ChallangeNode Myn;
    Ref<Label> txt, txt2, count, Gift;
    Ref<Image> GiftPic;
    Ref<Node> Tik;
    Ref<Button> Btn;
    Ref<Slider> Bar;
};

/// Offers the coins of a completed challenge.
class DailyChalangeComplet : public Component {
public:
    void bind(Binder& b) override;
    void Draw(const ChallangeNode& Node);
    void GetGift();

private:
    int Giftcount = 0;
    Ref<Label> Gift;
};

/// Counts the progress of challenges up, one after another.
class TargetComplete : public Component {
public:
    void bind(Binder& b) override;
    void Show(std::vector<TargetComplateNode> A);

private:
    Routine play(std::vector<TargetComplateNode> All);

    Ref<Node> card_;
    Ref<Label> name_, value_;
    Ref<Slider> bar_;
};

}  // namespace pertasa
