#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"

namespace pertasa {

PERTASA_ENUM(AlarmType, PlayerFullCard, FreeGem, GemTab, FreeCoin, Ostani, Tournoment, Message, MessageTop, DayMatch,
             PlayerFullCardBtn);

/// The badges on the menu's buttons, at most one of each type.
class AlarmHndlr : public Component {
public:
    static inline Ref<AlarmHndlr> ins;
    /// Writes down every badge that is set or taken off.
    bool DebugMode = false;

    void bind(Binder& b) override;
    /// Puts a badge on the corner of `root`, unless one of this type has been set. An empty text reads "new".
    void SetAlarm(Node& root, AlarmType typ, std::string_view t = {});
    void OffAlarm(AlarmType typ);

private:
    void onCreate() override { ins = this; }

    std::map<AlarmType, Ref<Node>> AllAllarm;
};

/// A tab, whose children "on" and "off" are its two looks: <tab script="TowStatusBtn" on-tap="btnClick"/>.
class TowStatusBtn : public Component {
public:
    /// The owning screen switches the looks of its tabs and shows the content.
    std::function<void()> ClickListener;

    void bind(Binder& b) override;
    void On() { setSelected(true); }
    void Off() { setSelected(false); }
    void setSelected(bool selected);
    void btnClick();

private:
    Ref<Node> Down, Up;
};

}  // namespace pertasa
