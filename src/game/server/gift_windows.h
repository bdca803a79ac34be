#pragma once

// Gift codes, invitations and the conversion of old points.

#include <string>

#include "engine/scene/component.h"
#include "game/frame/closable.h"

namespace pertasa {

class Label;
class TextInput;
struct Reply;

/// The window in which a gift code is typed and redeemed.
class applayGiftCode : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Check();
    void Close() override { destroyNode(); }

private:
    void onRedeemed(const std::string& sent, const Reply& reply);

    Ref<TextInput> code;
};

/// The window in which a new user names the friend who invited them.
class InputUserName : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Check();
    void Close() override;

private:
    void onNamed(const std::string& inviter, const Reply& reply);

    Ref<TextInput> F;
};

/// Shares an invitation with the user's own code.
struct invitefriend {
    static void shareinvitefriend();
};

/// The window that turns points from an older version into gems.
class ConverTpToGem : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void init();
    void action();
    void Close() override { destroyNode(); }

private:
    Ref<Label> tp_txt, gem_txt;
};

}  // namespace pertasa
