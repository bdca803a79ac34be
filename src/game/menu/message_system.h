#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/node.h"
#include "game/server/login_listener.h"

namespace pertasa {

class Image;
class Label;
class MessageSystem;
class ScrollView;

PERTASA_ENUM(MessageActionType, WinnerDay, WinnerWeak, None);

/// One message from the server.
struct msg {
    explicit msg(const Json& json);

    /// Also its time, in unix seconds.
    int id = 0;
    std::string title, txt;
    MessageActionType type = MessageActionType::None;
    /// Of a leaderboard prize; 0 is first place.
    int rank = 0;
    bool seen = false;
    /// Its prize has been taken.
    bool used = false;

    /// In coins.
    std::optional<int> prize() const;
    std::string date() const;
};

/// One row of the inbox.
class MessageNode : public Component {
public:
    void bind(Binder& b) override;
    void Init(const msg& m, int index);
    void Click();
    void Select(bool X);

private:
    Ref<Label> title_, date_;
    Ref<Node> alarm;
    int myindex = 0;
};

/// The inbox.
class MessageSystem : public Component, public LoginListener {
public:
    std::vector<msg> Allmsg;

    void bind(Binder& b) override;
    /// Takes the profile's "msg".
    void Init(const Json& j);
    /// A profile without messages leaves the inbox as it was.
    void onProfileLoaded(const Json& profile) override {
        if (profile.has("msg")) Init(profile["msg"]);
    }
    void Show();
    void Selcet(int index);
    /// Claims the selected message's prize.
    void Action();
    void DeleteMsg();

private:
    static constexpr int kNone = -1;

    /// Each takes a message's id, or kNone.
    void chengeMsgStatus(int seen, int use);
    void mark(int seen, int use);
    void open_giftserver(std::string_view type, int value);
    void BtnStatus();

    Ref<Node> Root_Sel, Root_Msg, Used, actionBtn, deletBtn;
    Ref<Label> prompt_, title, date, body_, PrizeCount;
    Ref<Image> PrizeIco;
    Ref<ScrollView> root;
    std::vector<Ref<MessageNode>> AllNode;
    int lastIndex = kNone;
};

}  // namespace pertasa
