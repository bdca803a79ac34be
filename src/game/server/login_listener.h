#pragma once

#include "engine/net/transport.h"

namespace pertasa {

/// For a manager or standing screen that keeps its own part of what a login loads. Every one in the scenes is told,
/// also while it is switched off, and again at each reload.
class LoginListener {
public:
    virtual ~LoginListener() = default;

    /// The remote configuration has arrived; the profile has not.
    virtual void onConfigLoaded() {}
    /// The reply's "profile" object, after Authorization::user has read it and before the menus open.
    virtual void onProfileLoaded(const Json& /*profile*/) {}
    /// The last step of a login: the answer to "GetServerShopOffer", whatever its status.
    virtual void onShopOffersLoaded(const Reply& /*reply*/) {}
};

}  // namespace pertasa
