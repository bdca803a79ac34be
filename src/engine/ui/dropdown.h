#pragma once

#include <string>
#include <vector>

#include "engine/scene/attributes.h"
#include "engine/ui/label.h"

namespace pertasa {

/// A choice among texts. Its button shows the chosen one and opens the list.
class Dropdown final : public Component {
public:
    explicit Dropdown(Label& caption) : caption_(caption) {}

    /// Gets the index, also when `select` changed it.
    Action changed;
    /// The keys of the layouts of the list (a canvas with a scroll view) and of one row (a button).
    std::string listLayout, rowLayout;

    const std::vector<std::string>& options() const { return options_; }
    /// Also goes back to the first one, without `changed`.
    void setOptions(std::vector<std::string> options);
    int selected() const { return selected_; }
    /// The index is clamped.
    void select(int index);
    void open();

private:
    void onDisable() override { close(); }
    void close();

    Ref<Label> caption_;
    Ref<Node> list_;
    std::vector<std::string> options_;
    int selected_ = 0;
};

}  // namespace pertasa
