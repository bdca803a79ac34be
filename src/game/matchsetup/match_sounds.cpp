/*
 * Draws a random clip from a named group and plays it on one of the audio sources under its node.
 * PlayRandom sends the two ambiences, owe and chearing to fixed sources; other groups go to the
 * first idle source from index 2 on, and a clip that finds none is not played. onCreate must have
 * collected the sources before anything plays, since the fixed ones are known only by their index
 * in that list.
 */
#include "game/matchsetup/match_sounds.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "game/records/draws.h"
#include "game/records/lists.h"

namespace pertasa {

PERTASA_SCRIPT(MatchSoundCtrl);

namespace {

constexpr std::size_t kFirstGeneralSource = 2;

template <class Passes>
std::vector<const Clip*> clipsWhose(Passes passes) {
    return filtered(clipsInGroup("match"), [&](const Clip* clip) { return passes(clip->name); });
}

const Clip* drawFrom(const std::vector<const Clip*>& clips) {
    return clips.empty() ? nullptr : drawOne(clips);
}

// Soot_Short and Soot_Long are not looked up by their own names: both draw from the
// Stadium_Announcer clips.
std::vector<const Clip*> clipsOf(SoundGropeType type) {
    const bool announces = type == SoundGropeType::Soot_Short || type == SoundGropeType::Soot_Long;
    const std::string group = nameOf(announces ? SoundGropeType::Stadium_Announcer : type);
    return clipsWhose([&](const std::string& name) { return name.starts_with(group); });
}

// Sources are reused, so the loop flag is set on each play; otherwise one left by an earlier
// looping clip would still hold.
void playOn(AudioSource& source, const Clip* clip, bool loop) {
    source.loops = loop;
    source.play(clip);
}

}  // namespace

void MatchSoundCtrl::onCreate() {
    INS = this;
    All_AudioSource = node().getAllInTree<AudioSource>(Search::All);
}

void MatchSoundCtrl::PlayRandom(SoundGropeType type, bool loop, bool Repeat) {
    const std::vector<const Clip*> group = clipsOf(type);
    const Clip* clip = drawFrom(group);
    if (type == SoundGropeType::owe || type == SoundGropeType::chearing) logInfo("=>> {}", group.size());
    if (!clip) return;
    switch (type) {
        case SoundGropeType::Ambiance: return playOn(*All_AudioSource.at(kAmbience), clip, loop);
        case SoundGropeType::excited_Ambiance: return playOn(*All_AudioSource.at(kRallyCrowd), clip, loop);
        case SoundGropeType::owe:
        case SoundGropeType::chearing: return All_AudioSource.at(kEffects)->playOnce(clip);
        default:
            // Repeating depends on a source having been found: when all are busy no new routine
            // starts, and the chain ends there.
            if (playOnIdleSource(clip, loop) && Repeat) startRoutine(RepeatPlay(type, clip->seconds));
    }
}

Routine MatchSoundCtrl::RepeatPlay(SoundGropeType type, float startDelay) {
    co_await seconds(startDelay);
    PlayRandom(type, false, true);
}

void MatchSoundCtrl::PlayOnceRandome(std::string_view s) {
    if (const Clip* clip = drawFrom(clipsWhose([s](const std::string& name) { return contains(name, s); })))
        playOnIdleSource(clip, false);
}

void MatchSoundCtrl::PlaysiblCollision() {
    logInfo("PlaysiblCollision");
    All_AudioSource.at(kEffects)->playOnce(findClip("target-hit"));
}

bool MatchSoundCtrl::playOnIdleSource(const Clip* clip, bool loop) {
    for (std::size_t i = kFirstGeneralSource; i < All_AudioSource.size(); ++i) {
        if (All_AudioSource[i]->isPlaying()) continue;
        playOn(*All_AudioSource[i], clip, loop);
        return true;
    }
    return false;
}

}  // namespace pertasa
