#pragma once

#include "game/records/profile.h"
#include "game/server/account.h"

namespace pertasa {

/// The window that shows another user's club.
class OtherTeamProfile : public Component {
public:
    // TODO
    void Init(const teamdata&, const UlmoraUser&, const UserMetaData&, const Json&) {}
};

}  // namespace pertasa
