#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/records/player.h"

namespace pertasa {

class Arrange;
class Card_Player;
class CardDetails;
class Label;
class PlayerSkillShow;
class ScrollView;
class SelPlayerAgent;
class TherapyUI;
class TowStatusBtn;

/// The my-players screen: the squad's cards with the selected one in detail, and tabs for the line-up and therapy.
class UpdatePlayer : public Component, public MsgReceiver {
public:
    /// The tiles, in the order of the team.
    std::vector<Ref<Card_Player>> AllPlayer;
    /// The level-up button.
    Ref<Node> UpdateBtn;
    bool IsSelPlayer = false;

    void bind(Binder& b) override;
    /// Rebuilds the screen, with nothing selected.
    void Init();
    void SelectPlayer(const Card_Player& p);
    /// Lets only this card be tapped; all of them for an empty id.
    void ActiveOne(std::string_view id);
    void UpdateSellBtnTxt();
    void CheckMyPlayerNeedAlarm();

    void LevelUpclick();
    /// Buys a day of free serve techniques.
    void freeTec();
    void GotoUpdateMenu() { showTab(Tab::Update); }
    void GotoArrangeMenu();
    void GoTherapyMenu();
    void GoToInfClothesMenu();
    void MsgCallback(const MsgResult& result) override;

private:
    enum class Tab { Update, LineUp, Therapy };

    void showTab(Tab tab);
    void DrawTeamRate();
    void makeTiles();
    void show(const player& card);
    Ref<Card_Player> tileOf(std::string_view id) const;
    Routine StartUpgrateEffect(PlayerPtr P, int xp);
    /// The last spike technique that the card's level opens, if any.
    Ref<PlayerSkillShow> newSpikeIcon(const player& card) const;
    Routine countOverall(int from, int to);

    Ref<CardDetails> details_;
    Ref<ScrollView> list_;
    Ref<Arrange> arrangeMenu;
    Ref<TherapyUI> therapyUI;
    Ref<Node> NewPlayerRoot, noSelection_, AlarmPos, XP_parti;
    Ref<Label> teamOverall_, teamSize_, xpGain_;
    /// By rarity.
    std::vector<Ref<Node>> Partical;
    /// By tab.
    std::vector<Ref<TowStatusBtn>> tabs_;
    std::vector<Ref<Node>> panels_;
};

/// The content of the my-players tab. The layout "MyPlayerMenu" makes one, with the agents' and the detail window.
class MyPlayerMenu : public Component {
public:
    /// Made at the first opening.
    Ref<UpdatePlayer> UpdateRoot;
    Ref<SelPlayerAgent> selPlayerAgent;

    void bind(Binder& b) override;
    void Init();
};

}  // namespace pertasa
