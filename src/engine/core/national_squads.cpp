/*
 * Decides whether a card belongs to a national team, by a substring test on nation codes and, for
 * Iran, a fixed list that splits its cards between two teams.
 */
#include "engine/core/national_squads.h"

#include <algorithm>
#include <array>

#include "engine/core/strings.h"

namespace pertasa::nations {

namespace {

constexpr std::array<std::string_view, 19> kClassicIranians{
    "IRI1",  "IRI3",  "IRI4",  "IRI5",  "IRI6",  "IRI7",  "IRI8",  "IRI9",  "IRI10", "IRI11",
    "IRI12", "IRI14", "IRI15", "IRI17", "IRI18", "IRI21", "IRI22", "IRI23", "IRI26"};

}  // namespace

bool playsFor(std::string_view team, std::string_view cardId, std::string_view nation, bool retired) {
    if (team != kIran && team != kClassicIran) return contains(nation, team);
    const bool classic = std::ranges::count(kClassicIranians, cardId) > 0;
    // IRI1 is listed and so plays for IRI_C; IRI2 is not and plays for IRI.
    return !retired && contains(nation, kIran) && classic == (team == kClassicIran);
}

}  // namespace pertasa::nations
