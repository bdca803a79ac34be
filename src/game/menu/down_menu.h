#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

class Image;
class Label;

/// The bottom bar's tabs, from the left.
namespace MenuTab {
inline constexpr int Store = 0, MyPlayers = 1, Home = 2, Provinces = 3, Tournaments = 4;
}

/// The bottom bar.
class Down_Menu : public Component {
public:
    void bind(Binder& b) override;
    /// Shows or hides the bar.
    void Active(bool shown) { setActive(shown); }
    /// Marks one tab.
    void Active(int index);
    Node& tab(int index) const { return *Btns.at(index)->parent(); }

private:
    void moveArrowUnder(const Node& highlight) const;

    /// The highlights.
    std::vector<Ref<Node>> Btns;
    std::vector<Ref<Image>> Ico;
    std::vector<Ref<Label>> txt;
    /// The marker under the marked tab.
    Ref<Node> arrow;
};

/// A bar whose children are buttons that rise when chosen. Each has an Image and an Animator.
class DownMenu : public Component {
public:
    void bind(Binder& b) override;
    void SelBtn(int x);
    void ShowFreindAlarm();
    void HideFreindAlarm();

private:
    void dress(int index, const std::string& picture, std::string_view state) const;

    std::string DownBtnNormal = "ui/tab-off", DownBtnSel = "ui/tab-on";
    int last = -1;
};

}  // namespace pertasa
