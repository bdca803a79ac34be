/*
 * Fills a message box, shows the buttons that suit its type, and reports the answer to whoever
 * asked. The caller's key and the sender's node are kept in the box from the showing until the
 * answer. The free functions at the end take a box from the pool and fill it in one call.
 */
#include "game/frame/message_box.h"

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/language.h"
#include "game/frame/object_pooling.h"

namespace pertasa {
namespace {

struct Look {
    std::string_view title, icon;
};

Look lookOf(MsgBoxType type) {
    switch (type) {
        case MsgBoxType::warning: return {"توجه", "icons/warning"};
        case MsgBoxType::question: return {"پرسش", "icons/help"};
        case MsgBoxType::resivegift: return {"جایزه", "icons/gift"};
        default: return {"پیام", "icons/info"};
    }
}

}  // namespace

PERTASA_SCRIPT(MsgCtrl);

void MsgCtrl::bind(Binder& b) {
    b.field("title", title_);
    b.field("icon", icon_);
    b.field("desc", desc_);
    b.field("Okbtn", Okbtn);
    b.field("btnYes", btnYes);
    b.field("btnNo", btnNo);
    b.field("btnReverce_Yes", btnReverce_Yes);
    b.field("btnReverce_No", btnReverce_No);
    b.field("close", Closebtn);
    b.action("ok", &MsgCtrl::ok);
    b.action("cancel", &MsgCtrl::cancel);
}

void MsgCtrl::ShowMessage(std::string_view key, std::string_view desc, MsgBoxType type, const Component* s,
                          bool WithClose) {
    key_ = key;
    // Keeps the node rather than the component, so that the answer reaches all the receivers on
    // that node.
    senderObj = s ? &s->node() : nullptr;
    title_->setText(lookOf(type).title);
    icon_->setPicture(lookOf(type).icon);
    desc_->setText(desc);

    const bool asks = type == MsgBoxType::question;
    Closebtn->setActive(WithClose);
    btnYes->setActive(asks);
    btnNo->setActive(asks);
    Okbtn->setActive(!asks);
    // The reversed pair starts hidden here; only ShowMessageOkLeft switches it on, after this
    // function has run.
    btnReverce_Yes->setActive(false);
    btnReverce_No->setActive(false);
    Okbtn->getInTree<Label>(Search::All)->setText(type == MsgBoxType::resivegift ? "دریافت جایزه" : "باشه");
}

// Lets ShowMessage fill the box and then overrides its buttons, so the order matters. A gift keeps
// only the ok button, a question gets both reversed buttons, and other types get the reversed yes
// alone.
void MsgCtrl::ShowMessageOkLeft(std::string_view key, std::string_view desc, MsgBoxType type, const Component* s,
                                bool WithClose) {
    setActive(true);
    ShowMessage(key, desc, type, s, WithClose);
    btnYes->setActive(false);
    btnNo->setActive(false);
    Okbtn->setActive(type == MsgBoxType::resivegift);
    btnReverce_Yes->setActive(type != MsgBoxType::resivegift);
    btnReverce_No->setActive(type == MsgBoxType::question);
}

void MsgCtrl::answer(bool result) {
    // Makes the box answer once: a second tap before the node is gone, or one caused by a
    // receiver, stops here.
    if (node().isDoomed()) return;
    destroyNode();
    // Without a sender, as with notices and warnings, the box just closes.
    if (!senderObj) return;
    // Each receiver gets the key along with the result, which tells it which of its questions was
    // answered.
    for (const Ref<MsgReceiver>& receiver : senderObj->getAll<MsgReceiver>()) receiver->MsgCallback({key_, result});
}

void showMessage(std::string_view key, std::string_view text, MsgBoxType type, const Component* sender,
                 bool withClose) {
    ObjectPooling::ins->implant_msgctrl()->ShowMessage(key, text, type, sender, withClose);
}

void showNotice(std::string_view text) {
    // The key can stay empty because no sender will hear an answer.
    showMessage("", text, MsgBoxType::info, nullptr);
}

void showWarning(std::string_view text) {
    showMessage("", text, MsgBoxType::warning, nullptr);
}

void showNetworkProblem(std::string_view key, const Component* sender, bool withClose) {
    // The text is looked up at the time of the call; the caller's key serves only for the answer.
    showMessage(key, localized("MSG_networkproblem"), MsgBoxType::warning, sender, withClose);
}

}  // namespace pertasa
