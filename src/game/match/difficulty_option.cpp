#include "game/match/difficulty_option.h"

namespace pertasa {

MatchDifficultyOption& AIHardnes::Getteam(std::string_view nam) const {
    // TODO: give the match launcher's own option of this mode.
    static MatchDifficultyOption option;
    option.Mode = Teams[nam].asEnum(MatchcDifficultyMode::Normal);
    return option;
}

}  // namespace pertasa
