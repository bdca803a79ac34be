/*
 * Marks the chosen tab on two kinds of bar. Down_Menu redraws every tab at each call and keeps no
 * record of the choice, while DownMenu remembers the last button and changes only that one and the
 * new one.
 */
#include "game/menu/down_menu.h"

#include "engine/animation/animator.h"
#include "engine/scene/binder.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "game/frame/node_helpers.h"

namespace pertasa {

PERTASA_SCRIPT(Down_Menu);
PERTASA_SCRIPT(DownMenu);

namespace {

constexpr int kFriendsButton = 1;

}  // namespace

void Down_Menu::bind(Binder& b) {
    b.field("Btns", Btns);
    b.field("Ico", Ico);
    b.field("txt", txt);
    b.field("arrow", arrow);
}

void Down_Menu::Active(int index) {
    for (int i = 0; i < std::ssize(Btns); ++i) {
        Btns.at(i)->setActive(i == index);
        // The marked tab's label and icon are opaque black on its highlight; the others share the idle colour.
        const Color colour = i == index ? Color(0, 0, 0, 1) : themeColor("quiet");
        Ico.at(i)->color = colour;
        txt.at(i)->color = colour;
        if (i == index) moveArrowUnder(*Btns.at(i));
    }
}

void Down_Menu::moveArrowUnder(const Node& highlight) const {
    // Both centres are taken on the canvas, so the two nodes need not share a parent: from 300 to
    // 500 the arrow moves by 200.
    const float by = highlight.get<Box>()->canvasRect().centre().x - arrow->get<Box>()->canvasRect().centre().x;
    arrow->localPosition.x += by;
}

void DownMenu::bind(Binder& b) {
    b.value("DownBtnNormal", DownBtnNormal);
    b.value("DownBtnSel", DownBtnSel);
    b.action("SelBtn", &DownMenu::SelBtn);
}

void DownMenu::SelBtn(int x) {
    // Stands before the early return so that tapping the friends button again still clears its
    // alarm.
    if (x == kFriendsButton) HideFreindAlarm();
    if (x == last) return;
    if (last >= 0) dress(last, DownBtnNormal, "Down");
    dress(x, DownBtnSel, "Up");
    last = x;
}

void DownMenu::ShowFreindAlarm() {
    // No alarm appears until a first button has been chosen.
    if (last >= 0) show(node().child(kFriendsButton)->find("Alarm"));
}

void DownMenu::HideFreindAlarm() {
    hide(node().child(kFriendsButton)->find("Alarm"));
}

void DownMenu::dress(int index, const std::string& picture, std::string_view state) const {
    const Ref<Node> button = node().child(index);
    button->get<Image>()->setPicture(picture);
    button->get<Animator>()->play(state);
}

}  // namespace pertasa
