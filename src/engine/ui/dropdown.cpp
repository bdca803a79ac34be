/*
 * Keeps a list of texts with one selected, and builds the list that shows them anew at each
 * opening. The list hangs at the root of the scene, not under the dropdown, so it must be closed
 * explicitly: on a choice, on new options and on disabling. A row's index is also its option's
 * index.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_view.h"

namespace pertasa {

namespace {

/// Under the field, or moved up as far as it takes to stay on the screen.
void hangBelow(Box& panel, const Box& field) {
    constexpr float kGap = 4;
    const Rect under = field.canvasRect();
    panel.width = Length::fixed(under.size().x);
    panel.changed();
    // Read only after the new width is set, since size() settles the layout. With the field's
    // bottom at 100, a panel 300 high and the screen's bottom at 0, the centre would be -54 and is
    // raised to 154.
    const float halfHeight = panel.size().y / 2;
    const float lowest = screen().canvasRect().min.y + kGap + halfHeight;
    panel.node().setPosition({under.centre().x, std::max(under.min.y - kGap - halfHeight, lowest), 0});
}

}  // namespace

void Dropdown::setOptions(std::vector<std::string> options) {
    close();
    options_ = std::move(options);
    selected_ = 0;
    caption_->setText(options_.empty() ? "" : options_.front());
}

void Dropdown::select(int index) {
    if (options_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    caption_->setText(options_.at(index));
    if (std::exchange(selected_, index) != index) changed(index);
}

void Dropdown::open() {
    if (list_ || options_.empty()) return;
    // At the top of the tree, so that no window's scale or clipping reaches it.
    list_ = instantiate(listLayout, world().root());
    // Looked up before the rows are added, because they are buttons too.
    list_->getInTree<Button>()->tapped.add(whileAlive([this] { close(); }));

    const auto view = list_->getInTree<ScrollView>();
    for (int i = 0; i < std::ssize(options_); ++i) {
        const auto row = instantiate<Button>(rowLayout, view->content());
        row->caption()->setText(options_[i]);
        row->tapped.add(whileAlive([this, i] {
            close();
            select(i);
        }));
    }
    // The layout's height is the upper limit, and fewer rows shrink it: 400 with 180 of content
    // becomes 180. The call to changed() that this needs is made in hangBelow.
    view->box().height = Length::fixed(std::min(view->box().size().y, view->content().get<Box>()->size().y));
    hangBelow(view->box(), *node().get<Box>());
    view->reveal(*view->content().child(selected_)->get<Box>());
}

void Dropdown::close() {
    // The handle is emptied before the destruction, so a nested or repeated close does nothing.
    if (const auto list = std::exchange(list_, {})) list->destroy();
}

}  // namespace pertasa
