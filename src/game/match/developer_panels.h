#pragma once

// Panels and scripts for tuning a running match. Nothing in the game opens them, and they store nothing.

#include <string>
#include <variant>
#include <vector>

#include "engine/scene/node.h"
#include "game/records/enums.h"

namespace pertasa {

class Image;
class Label;
class Team_handler;
class TextInput;

/// Gives every athlete of the side this card level.
void setCardLevels(const Team_handler& side, int level);

/// Shows the balance values, and writes edited ones back.
class GamePlaytestOption : public Component {
public:
    void bind(Binder& b) override;
    /// Stops at the first field that holds no number.
    void Refresh();

private:
    struct Field {
        Ref<TextInput> input;
        std::variant<float*, int*, bool*> live;
    };

    void onEnable() override;
    template <class T>
    void addField(const std::string& name, T& live);

    Ref<Label> hardnees;
    Ref<Node> list_;
    std::vector<Field> fields_;
};

/// Edits the gravity and elevation of one technique, and gives it to the home side.
class ChangeSkillPara : public Component {
public:
    void bind(Binder& b) override;
    void click(PlayerSkillType sk);
    void Set();

private:
    void onEnable() override;

    Ref<Node> root;
    Ref<TextInput> gravity, Angle;
    Ref<Image> selected;
    Ref<Label> nam;
    PlayerSkillType last = PlayerSkillType::none;
};

/// One technique on that panel.
class ChangeSkillParaObj : public Component {
public:
    void bind(Binder& b) override;
    void init(PlayerSkillType t);

private:
    PlayerSkillType my = PlayerSkillType::none;
};

/// Sets the level and rarity of either side's athletes.
class TeamsOptionforTest : public Component {
public:
    void bind(Binder& b) override;
    void Init();
    void MeBtn(int x);
    void OppBtn(int x);
    void SelectForMyTeam(int l);
    void SelectForOppTeam(int l);

private:
    Ref<Label> myLvl, OppLvl;
};

/// Space shoots the match ball at `target` on the flattest slow flight, and R brings it back.
class testBall : public Component {
public:
    Ref<Node> target;

    void bind(Binder& b) override;
    void Shoot();

private:
    void onStart() override;
    void update() override;

    Vec3 StartPos{0};
};

/// Flies its node about with the arrow keys, and up and down with Q and E.
class camFree : public Component {
    void update() override;
};

}  // namespace pertasa
