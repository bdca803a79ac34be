#pragma once

// The game's one dialog. Whoever asks names itself as the sender and tells its questions apart by their keys:
//
//     showMessage("Sell", "بازیکن فروخته شود؟", MsgBoxType::question, this);
//     void Squad::MsgCallback(const MsgResult& result) { if (result.Key == "Sell" && result.Result) sell(); }

#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"
#include "game/frame/closable.h"

namespace pertasa {

class Image;
class Label;

PERTASA_ENUM(MsgBoxType, info, warning, question, resivegift);

/// The user's answer to a message box.
struct MsgResult {
    std::string Key;
    /// True for OK and yes.
    bool Result = false;
};

/// For a component that gets answers. Every one on the sender's node gets them, also while it is switched off.
class MsgReceiver {
public:
    virtual ~MsgReceiver() = default;

    virtual void MsgCallback(const MsgResult& result) = 0;
};

/// A box with a text and one or two buttons. It answers once and destroys itself.
class MsgCtrl : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;

    /// The sender `s` may be null. The close button answers no.
    void ShowMessage(std::string_view key, std::string_view desc, MsgBoxType type, const Component* s, bool WithClose);
    /// The same with yes on the left, so that a habitual tap does not leave something.
    void ShowMessageOkLeft(std::string_view key, std::string_view desc, MsgBoxType type, const Component* s,
                           bool WithClose);

    void ok() { answer(true); }
    void cancel() { answer(false); }
    /// Goes without an answer.
    void Close() override { destroyNode(); }

private:
    void answer(bool result);

    Ref<Node> Okbtn, btnYes, btnNo, btnReverce_Yes, btnReverce_No, Closebtn;
    Ref<Label> desc_, title_;
    Ref<Image> icon_;
    Ref<Node> senderObj;
    std::string key_;
};

/// Opens a message box over the menu.
void showMessage(std::string_view key, std::string_view text, MsgBoxType type, const Component* sender,
                 bool withClose = true);
/// A piece of news, and a warning. Neither needs an answer.
void showNotice(std::string_view text);
void showWarning(std::string_view text);
/// The warning for a failed request. With a key the sender gets the answer, and can repeat the request.
void showNetworkProblem(std::string_view key = {}, const Component* sender = nullptr, bool withClose = true);

}  // namespace pertasa
