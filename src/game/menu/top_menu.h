#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"

namespace pertasa {

class BackBtn;
class TextInput;

PERTASA_ENUM(TopMenuType, Main, BuyPlayer);

/// The top bar.
class TopMenu : public Component {
public:
    // TODO
    Ref<BackBtn> backBtn;
    void Init(TopMenuType) {}
    void setTopEnerty() {}
    Ref<TextInput> SearchBuyPlayer;
    void UpdateXP() {}
    void addTimingXp(int) {}
    void addTimingeCash(int) {}
    void ChengeSearchBuyPlayerStatue(bool) {}
    void Setcoin(int) {}
    void SetGem(int) {}
    void addTimingCoin(int) {}
    void addTimingGem(int) {}
    void ChengeDirectNavigateMenu(bool) {}
    void bind(Binder& b) override;
};

}  // namespace pertasa
