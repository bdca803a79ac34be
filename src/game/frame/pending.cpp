// TODO: delete this file once the match and its launcher have their bodies. Those take the place of these.

#include "engine/scene/binder.h"
#include "game/match/difficulty.h"
#include "game/match/match_controller.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_sounds.h"
#include "game/matchsetup/pre_match.h"

namespace pertasa {

PERTASA_SCRIPT(RealtimeGameCtrl);

[[gnu::weak]] RealtimeGameCtrl::RealtimeGameCtrl() : difficultyCtrl(std::make_unique<DifficultyCtrl>()) {}
[[gnu::weak]] RealtimeGameCtrl::~RealtimeGameCtrl() = default;
[[gnu::weak]] void RealtimeGameCtrl::onStart() {}
[[gnu::weak]] void RealtimeGameCtrl::update() {}
[[gnu::weak]] void MatchSoundCtrl::onCreate() {}
[[gnu::weak]] void PreMatch::bind(Binder&) {}
[[gnu::weak]] void PreMatch_Player::bind(Binder&) {}
[[gnu::weak]] void PreMatch_Player::init() {}

}  // namespace pertasa
