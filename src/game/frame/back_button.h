#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"

namespace pertasa {

class Image;

/// The top bar's corner button. The screen that opened last decides where it leads.
class BackBtn : public Component {
public:
    PERTASA_NESTED_ENUM(BackType, arrange, Inf, Home, online, OtherProfile, TourRoot, NationalTor, classictor,
                        spiriteUp, UpdatePlayer, H2h, StoryMode, PreMath, PreMathPlayers, PanelUpdateArrange);

    /// Shows the team's logo; the top bar sets it.
    Ref<Image> Logoico;
    BackType MyType = BackType::Inf;

    void bind(Binder& b) override;
    void ChegeStatus(BackType t);
    /// Hides the whole button, or shows it again.
    void Lock(bool st) { setActive(!st); }
    void Click();

private:
    void leaveTournamentsBehind();
    void leaveLineUp();
    void leaveNationalMatch();
    void leaveClassicLineUp();
    void returnToUpgrade();
    void leavePlayerPanel();

    Ref<Node> inf_, home_, back_;
};

}  // namespace pertasa
