#pragma once

#include "engine/scene/node.h"

namespace pertasa {

class TextInput;

/// The window in which the team is named.
class SetTeamName : public Component {
public:
    void bind(Binder& b) override;
    /// For the first name, during the onboarding, the window cannot be closed.
    void Init(bool ForFirst);
    void Click();
    void Close();

private:
    void rename(const std::string& name);

    bool forfirst = false;
    Ref<TextInput> MyName;
    Ref<Node> close_;
};

}  // namespace pertasa
