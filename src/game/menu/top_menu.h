#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"

namespace pertasa {

class BackBtn;

PERTASA_ENUM(TopMenuType, Main);

/// The top bar.
class TopMenu : public Component {
public:
    // TODO
    Ref<BackBtn> backBtn;
    void Init(TopMenuType) {}
    void setTopEnerty() {}
    void UpdateXP() {}
    void Setcoin(int) {}
    void SetGem(int) {}
    void addTimingCoin(int) {}
    void addTimingGem(int) {}
    void ChengeDirectNavigateMenu(bool) {}
    void bind(Binder& b) override;
};

}  // namespace pertasa
