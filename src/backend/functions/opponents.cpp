// Opponents for friendly and classic matches.

#include "backend/clubs.h"
#include "backend/road.h"

namespace pertasa::backend {

namespace {

Json randomTeam(Call& call) {
    return generatedClub(call.core.content, call.core.random.next(), call.amount("level"));
}

const Function functions[] = {{"GetRandomeTeamData", randomTeam}};

}  // namespace

}  // namespace pertasa::backend
