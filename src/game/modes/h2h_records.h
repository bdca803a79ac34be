#pragma once

#include <string>

namespace pertasa {

/// A user whose stored team is offered for a head-to-head duel.
struct H2H_OfferTeams {
    std::string userid;
    /// The keys at stake.
    int Key = 0;
};

/// A duel that another user played against this one's team.
struct H2HClass {
    std::string StarterUserID;
    int Key = 0;
};

}  // namespace pertasa
