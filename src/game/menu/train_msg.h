#pragma once

#include <functional>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"
#include "game/match/lesson_step.h"

namespace pertasa {

class Image;
class Label;

PERTASA_ENUM(OnBoardingType, none, freeGem, LevelUp, Bag, Subution, Spine, h2h, Technic, ostani);

/// The coach who leads a new user through the menus, with messages, a pointing hand, masks and hints.
///
/// It has no loop of its own. Screens call a step when the user gets there, and each message's closing leads to the
/// next step or points at what to tap. A hint leaves its hole over the shown widget that its layout names in `tag`.
class TrainMsg : public Component {
public:
    using Callback = std::function<void()>;

    /// What is being taught. The menus stay locked during `Bag` and `LevelUp`.
    OnBoardingType ActiveTraingType = OnBoardingType::none;
    Ref<Node> Msg, Hand;
    /// The menu has started once.
    bool Inited = false;

    void bind(Binder& b) override;
    void Init() { Inited = true; }

    // The means: train_msg.cpp

    static void SetComplate(OnBoardingType t);
    static void SetNoComplte(OnBoardingType t);
    static bool CheckIsTrainComplete(OnBoardingType t);
    /// Makes every topic but `h2h` new again.
    static void Rest();

    void ShowMSGAction(std::string_view text, std::string_view heading, CoachEmotion emotion, Callback callBack);
    void ShowMSGAction(std::string_view text, std::string_view heading, Callback callBack);
    void ShowMSGAction(std::string_view text, Callback callBack);
    /// Closes the message.
    void Click();
    /// Hides the masks too.
    void HideHand();
    void HandForBaginfBtn(Node& rootPlace);
    /// The user has tapped the hint, or what it is about.
    void ClickSign();

    // The steps: menu_lessons.cpp

    /// After a login: builds a new user's squad and takes the onboarding up.
    void Check();
    void HelloAndWelcome();
    void Invite_Win();
    void PassTutorial();
    void SpackTutorial();
    void BlockTutorial();
    void SelectTeam_Part1();
    void SelectTeam_Part2();
    void SetNamePart2();
    /// `delay` is in milliseconds.
    void BagPart1(int delay);
    void BagPart3();
    void endBagTr();
    void Levelup_Part1();
    void Levelup_Part2();
    void Handle_Subution_Tr();
    void Handle_Spine_Tr();
    void Handle_ostani_Tr();
    void Handle_freeGem_Tr();

private:
    void lateUpdate() override;

    /// An empty mask leaves the whole screen free.
    void pointAt(Node& target, float degrees, std::string_view mask);
    Node& ActiveSing(OnBoardingType t);
    void ShowSign(Node& root, int child, Callback callBack);

    void stepForWins(int wins);
    /// The closing of a message that sends the user to the next match.
    Callback thenToMatch(std::string_view closingStep);
    Callback thenFinish(OnBoardingType topic);
    void HandForFrindlyBtn();
    void HandForSelectPlayerBtn();
    void BagPart11();
    void Levelup_ShowHand();
    void askForLevelUp(Node& hints);

    Ref<Node> sign, masks_, pointedAt_;
    Ref<Label> title, text_;
    Ref<Image> Pic;
    Callback ClK, ClKSign;
};

}  // namespace pertasa
