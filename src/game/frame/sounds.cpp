#include "game/frame/sounds.h"

#include "engine/audio/audio.h"
#include "engine/scene/binder.h"
#include "game/records/draws.h"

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

void SoundCtrl::Pause() {
    node().get<AudioSource>()->pause();
    PlayRandomeAutoPlay = false;
}

void SoundObject::Play(const std::string& s) {
    const Clip* clip = findClip(s);
    if (!clip) return;
    for (const Ref<AudioSource>& source : node().getAllInTree<AudioSource>()) {
        if (!source->isPlaying()) return source->play(clip);
    }
}

void SoundOnenable::bind(Binder& b) {
    b.value("clip", clip);
}

void SoundOnenable::onEnable() {
    audio().playOnce(findClip(clip));
}

}  // namespace pertasa
