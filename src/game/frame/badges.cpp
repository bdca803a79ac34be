/*
 * Keeps the menu's alarm badges in a map by type and switches the two looks of a tab. SetAlarm
 * creates a badge and OffAlarm destroys it, after which that type can be set again.
 */
#include "game/frame/badges.h"

#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/label.h"
#include "game/frame/node_helpers.h"

namespace pertasa {

PERTASA_SCRIPT(AlarmHndlr);
PERTASA_SCRIPT(TowStatusBtn);

void AlarmHndlr::bind(Binder& b) {
    b.value("DebugMode", DebugMode);
}

void AlarmHndlr::SetAlarm(Node& root, AlarmType typ, std::string_view t) {
    if (DebugMode) logInfo("SetAlarm  {}", nameOf(typ));
    // A second call keeps the first badge, its place and its text, even if the new root or text
    // differs.
    if (AllAllarm.contains(typ)) return;
    const Ref<Node> badge = AllAllarm[typ] = instantiate("AlarmObj", root);
    badge->getInTree<Label>()->setText(t.empty() ? "جدید" : t);
}

void AlarmHndlr::OffAlarm(AlarmType typ) {
    if (DebugMode) logInfo("OffAlarm {}", nameOf(typ));
    // Taking the entry out of the map hands over the node and frees the type; a type without a
    // badge gives an empty record.
    const auto record = AllAllarm.extract(typ);
    if (!record) return;
    if (DebugMode) logInfo("Find  {} And Del", nameOf(typ));
    destroy(record.mapped());
}

void TowStatusBtn::bind(Binder& b) {
    b.field("on", Down);
    b.field("off", Up);
    b.action("btnClick", &TowStatusBtn::btnClick);
}

void TowStatusBtn::setSelected(bool selected) {
    Down->setActive(selected);
    Up->setActive(!selected);
}

void TowStatusBtn::btnClick() {
    if (ClickListener) ClickListener();
}

}  // namespace pertasa
