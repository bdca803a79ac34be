#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/records/player.h"

namespace pertasa {

class Card_Player;
class Label;

/// Gives a new user eight cards, one for each step of a fixed order of posts: by itself, or by his choice of two.
/// A hidden one stands in the menu's scene from the start.
class FirstSelectPlayer : public Component, public MsgReceiver {
public:
    using Callback = std::function<void()>;

    /// The one that is showing, or else the hidden one.
    static Ref<FirstSelectPlayer> ins();

    /// Draws a squad from the remote lists and saves it. `callback` runs once the server has it.
    void InitForCompleteTeam(Callback then);
    /// The same, drawn from the whole table by post, rarity and nation.
    void InitForCompleteTeamV2();

    void bind(Binder& b) override;
    /// Starts the choice.
    void Init();
    /// Moves on to the next step, unless a pick is awaited.
    void ClickToSel();
    void Select(std::string_view ID);
    void close();
    void MsgCallback(const MsgResult& res) override;

private:
    void StartForSelectInList();
    void promptSoon();
    void Save(Callback then);

    PlayerList myteam;
    /// From 1 to 8 during the choice.
    int step = 0;
    Callback callback;
    std::vector<Ref<Card_Player>> AllPlayer, picks_;
    std::vector<Ref<Label>> title;
    Ref<Node> SelWin, plus, tochAlarm;
};

/// Shows the user's first cards in a row.
class ShowFirstPlayer : public Component {
public:
    void bind(Binder& b) override;

private:
    void onStart() override;

    std::vector<Ref<Card_Player>> Allplayer;
};

}  // namespace pertasa
