#pragma once

#include "engine/scene/component.h"
#include "game/records/profile.h"
#include "game/records/server_data.h"

namespace pertasa {

class H2H;
class OfferSystem;

/// The login state: the user's profile, the server's values and its clock.
class Authorization : public Component {
public:
    static inline Ref<Authorization> INS;

    profile user;
    serverdata server;
    /// The user's team was made at this login.
    bool newteam = false;
    /// The hub finds these in the menu's scene.
    Ref<OfferSystem> offerSystem;
    Ref<H2H> h2hobj;

    /// Loads the remote configuration and then the profile.
    void get_user_profile(bool forfirst);

private:
    void onCreate() override { INS = this; }
};

}  // namespace pertasa
