#pragma once

#include "apps/harness/commands.h"

namespace pertasa::harness {

/// Makes an account and starts the game on its home screen. From 5 wins the onboarding counts as done.
///
/// `cards` is a number of cards, or a list of ids or of objects laid over a new card; by default a first squad.
/// `profile` is laid over the stored profile, and `store` over the device's store.
void given(Session& session, const Json& wanted);
/// Whether the menu shows and no request is under way.
bool isMenuReady();
void waitForMenu(Session& session);
/// {"device": {...}, "server": {...}}
Json state(Session& session);
/// Throws Failure unless both sides of the state become the same within a few seconds.
void agree(Session& session);

/// Registers a further part of the state. It adds the same key to both sides, from the game and from the profile.
struct StatePart {
    using Describe = void (*)(const Json& storedProfile, Json& device, Json& server);

    explicit StatePart(Describe describe);
};

}  // namespace pertasa::harness
