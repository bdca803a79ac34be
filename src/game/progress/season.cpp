#include "game/progress/season.h"

namespace pertasa {

const Season& lastSeason() {
    // TODO: give the season controller's Lastseason.
    static const Season none;
    return none;
}

}  // namespace pertasa
