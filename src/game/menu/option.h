#pragma once

#include <string>

#include "engine/scene/node.h"
#include "game/frame/back_button.h"
#include "game/frame/closable.h"
#include "game/frame/message_box.h"

namespace pertasa {

class Label;
class Slider;

/// The window of settings and the account.
class Option : public Component, public MsgReceiver, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init();
    /// Hides the window, and gives the corner button back the mode that it had before.
    void Close() override;
    void MsgCallback(const MsgResult& result) override;

private:
    void HandleSound();
    void Set();
    void Sub();
    void UpdateUsr();
    void ShowUpdate();
    void ExitAcount();
    void Support();
    Routine LunchUrl(std::string url);

    Ref<Label> UserID, UserName, Email, Ostan, City, Sex;
    Ref<Slider> sound;
    Ref<Node> SubmittBtn, ChangePassBtn;
    BackBtn::BackType modeBefore_ = BackBtn::BackType::Inf;
};

}  // namespace pertasa
