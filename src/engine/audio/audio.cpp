/*
 * Keeps the list of sounding voices and passes each change on to the output, if there is one.
 * Audio counts down the time of every voice itself, so whether a sound still plays never depends
 * on the device. An AudioSource holds just the id of its present voice and reaches it through
 * Audio; an id of 0 stands for no voice.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/scene/attributes.h"

namespace pertasa {

namespace {

// Read on first use and not changed afterwards, so pointers to its clips stay valid.
const std::map<std::string, Clip, std::less<>>& catalogue() {
    static const auto clips = [] {
        std::map<std::string, Clip, std::less<>> byName;
        const Json index = readJsonFile(contentPath("baked/sounds/index.json"));
        for (const auto& [name, entry] : index.members()) {
            byName[name] = {name, entry["group"].asString(), entry["seconds"].asFloat()};
        }
        return byName;
    }();
    return clips;
}

void buildSource(Node& node, Attributes& a) {
    AudioSource& source = node.add<AudioSource>();
    if (std::string name; a.read("clip", name)) {
        source.clip = findClip(name);
        if (!source.clip) a.fail(fmt::format("unknown sound \"{}\"", name));
    }
    a.read("loop", source.loops);
    a.read("autoplay", source.playsOnEnable);
    source.setVolume(a.get("volume", 1.0f));
}

const LayoutTag soundTag("sound", buildSource);

}  // namespace

const Clip* findClip(std::string_view name) {
    const auto found = catalogue().find(name);
    return found == catalogue().end() ? nullptr : &found->second;
}

std::vector<const Clip*> clipsInGroup(std::string_view group) {
    std::vector<const Clip*> clips;
    for (const auto& [name, clip] : catalogue()) {
        if (group.empty() || clip.group == group) clips.push_back(&clip);
    }
    return clips;
}

void Audio::setVolume(float volume) {
    volume_ = clamp01(volume);
    // Sends each voice's volume again, because the output gets the product: a voice at 0.5 under a
    // volume of 0.4 is heard at 0.2.
    for (const Voice& voice : voices_) setVoiceVolume(voice.id, voice.volume);
}

// A paused voice keeps its remaining time. A looping one starts at infinity, so it leaves the list
// only through `stop`.
void Audio::endFrame() {
    for (Voice& voice : voices_) voice.secondsLeft -= voice.paused ? 0 : kFrameSeconds;
    std::erase_if(voices_, [](const Voice& voice) { return voice.secondsLeft <= 0; });
}

VoiceId Audio::start(const Clip* clip, bool loops, float volume) {
    if (!clip) return 0;
    // Counted up before use, so the first id is 1 and 0 stays free. The voice is listed even
    // without an output.
    voices_.push_back({++lastVoice_, volume, loops ? HUGE_VAL : clip->seconds});
    if (output_) output_->start(lastVoice_, *clip, loops, volume * volume_);
    return lastVoice_;
}

// The pointer goes stale as soon as a voice is added or removed.
Audio::Voice* Audio::find(VoiceId id) {
    const auto found = std::ranges::find(voices_, id, &Voice::id);
    return found == voices_.end() ? nullptr : &*found;
}

void Audio::setVoiceVolume(VoiceId id, float volume) {
    if (Voice* voice = find(id)) voice->volume = volume;
    if (output_) output_->setVolume(id, volume * volume_);
}

void Audio::setPaused(VoiceId id, bool paused) {
    if (Voice* voice = find(id)) voice->paused = paused;
    if (output_) output_->setPaused(id, paused);
}

void Audio::stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& voice) { return voice.id == id; });
    if (output_) output_->stop(id);
}

void AudioSource::play() {
    // Comes first, so that playing again restarts the clip and does not layer it.
    stop();
    if (isRunning()) voice_ = audio().start(clip, loops, volume_);
}

void AudioSource::play(const Clip* next) {
    clip = next;
    play();
}

// The id is not kept, so a later stop, pause or volume change of this source does not reach the
// one-shot.
void AudioSource::playOnce(const Clip* other, float volume) const {
    if (isRunning()) audio().playOnce(other, volume * volume_);
}

bool AudioSource::isPlaying() const {
    const auto* voice = audio().find(voice_);
    return voice && !voice->paused;
}

void AudioSource::setVolume(float volume) {
    // Remembered even when nothing plays, for the next `play`.
    audio().setVoiceVolume(voice_, volume_ = clamp01(volume));
}

void AudioSource::onEnable() {
    if (playsOnEnable) play();
}

}  // namespace pertasa
