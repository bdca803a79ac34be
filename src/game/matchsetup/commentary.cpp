/*
 * Picks and plays spoken lines. Add_To_Temp gathers candidates by tag, Talk draws one of them, and
 * EndTalking can follow it with a second line. Talk and Talk_Name share one audio source, and
 * neither interrupts what is playing.
 */
#include "game/matchsetup/commentary.h"

#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "game/frame/extension_methods.h"
#include "game/match/match_scene.h"

namespace pertasa {

PERTASA_SCRIPT(Reporter);

namespace {

bool chanceComesUp(int percent) {
    return rng().range(0, 100) < percent;
}

}  // namespace

void Reporter::onCreate() {
    ins = this;
    audioSource = node().getInTree<AudioSource>();
    AllSound = clipsInGroup("rep");
}

void Reporter::Add_To_Temp(std::string_view s) {
    std::ranges::copy_if(AllSound, std::back_inserter(temp), [s](const Clip* line) { return contains(line->name, s); });
}

bool Reporter::Talk(int silntPercent, std::string_view next) {
    // Emptied before any early return, so that lines gathered for a moment that stays silent do
    // not mix with those of the next.
    const std::vector<const Clip*> lines = std::exchange(temp, {});
    if (winsPastOnboarding() <= 0 || !chanceComesUp(silntPercent)) return false;
    if (lines.empty() || audioSource->isPlaying()) return true;
    audioSource->play(drawOne(lines));
    if (!next.empty()) startRoutine(EndTalking(std::string(next), audioSource->clip->seconds));
    return true;
}

Routine Reporter::EndTalking(std::string txt, float wait) {
    // The extra 0.2 seconds let the clip finish; Talk drops its line while the source is still
    // playing.
    co_await realSeconds(wait + 0.2f);
    Add_To_Temp(txt);
    Talk(100);
}

void Reporter::Talk_Name(int silntPercent, std::string_view id, bool Exited) {
    if (!chanceComesUp(silntPercent) || audioSource->isPlaying()) return;
    const Clip* call = findClip(std::string(id) + (Exited ? "_H" : ""));
    if (call && call->group == "names") audioSource->play(call);
}

}  // namespace pertasa
