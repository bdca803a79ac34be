/*
 * Makes sound in three ways: music drawn at random, effects played by name on an idle source, and
 * a clip tied to its node being shown.
 */
#include "game/frame/sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/binder.h"
#include "game/records/draws.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(SoundCtrl);
PERTASA_SCRIPT(SoundObject);
PERTASA_SCRIPT(SoundOnenable);

void SoundCtrl::bind(Binder& b) {
    b.value("PlayRandomeAutoPlay", PlayRandomeAutoPlay);
}

void SoundCtrl::onStart() {
    if (PlayRandomeAutoPlay) Active();
}

void SoundCtrl::Play() {
    const std::vector<const Clip*> music = clipsInGroup("music");
    if (!music.empty()) node().get<AudioSource>()->play(drawOne(music));
}

// The flag is read only in onStart, so a pause before that also cancels the automatic start.
void SoundCtrl::Pause() {
    node().get<AudioSource>()->pause();
    PlayRandomeAutoPlay = false;
}

void SoundObject::Play(const std::string& s) {
    const Clip* clip = findClip(s);
    if (!clip) return;
    // The index serves only the log: with the first source busy and the second idle, it reads 1.
    for (int index = 0; const Ref<AudioSource>& source : node().getAllInTree<AudioSource>()) {
        if (!source->isPlaying()) {
            if (UlmoraBackEnd::Ins->DebugMode) logInfo("PlayWith:{}", index);
            return source->play(clip);
        }
        ++index;
    }
}

void SoundOnenable::bind(Binder& b) {
    b.value("clip", clip);
}

void SoundOnenable::onEnable() {
    audio().playOnce(findClip(clip));
}

}  // namespace pertasa
