/*
 * Makes voices heard through SDL_mixer, with each voice on one mixer channel. The array of voices
 * is indexed by channel, and every later call looks its voice up there; an entry stays until its
 * channel is used again. Sound files are loaded when first played and kept until the device
 * closes.
 */
#include <algorithm>
#include <array>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace pertasa {

namespace {

constexpr int kSampleRate = 44100, kBufferSamples = 1024, kChannels = 32;

class Speakers final : public AudioOutput {
public:
    Speakers() { Mix_AllocateChannels(kChannels); }
    ~Speakers() override {
        // Channels play straight from the chunks' memory, so they must halt before the chunks are
        // freed.
        Mix_HaltChannel(-1);
        for (const auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void start(VoiceId voice, const Clip& clip, bool loops, float volume) override {
        const int channel = Mix_GroupAvailable(-1);
        Mix_Chunk* chunk = chunkOf(clip);
        // With all channels busy, or a file that cannot be read, the sound is left out.
        if (channel < 0 || !chunk) return;
        // Must come before setVolume, which finds the channel by this entry. The volume is set
        // before playing, so that the sound does not begin at the volume of the channel's last
        // one.
        voices_.at(channel) = voice;
        setVolume(voice, volume);
        Mix_PlayChannel(channel, chunk, loops ? -1 : 0);
    }
    void setVolume(VoiceId voice, float volume) override {
        if (const auto channel = channelOf(voice)) Mix_Volume(*channel, roundToInt(clamp01(volume) * MIX_MAX_VOLUME));
    }
    void setPaused(VoiceId voice, bool paused) override {
        if (const auto channel = channelOf(voice)) paused ? Mix_Pause(*channel) : Mix_Resume(*channel);
    }
    void stop(VoiceId voice) override {
        if (const auto channel = channelOf(voice)) Mix_HaltChannel(*channel);
    }

private:
    std::optional<int> channelOf(VoiceId voice) const {
        const auto found = std::ranges::find(voices_, voice);
        // 0 marks a channel not used yet, so it must not match as a voice.
        if (voice == 0 || found == voices_.end()) return std::nullopt;
        return static_cast<int>(found - voices_.begin());
    }

    Mix_Chunk* chunkOf(const Clip& clip) {
        // A failed load stays in the map as null, so it is tried and warned about only once.
        const auto [entry, isNew] = chunks_.try_emplace(&clip);
        if (isNew) entry->second = Mix_LoadWAV((contentPath("baked/sounds") / (clip.name + ".wav")).c_str());
        if (isNew && !entry->second) logWarning("the sound \"{}\" cannot be read: {}", clip.name, Mix_GetError());
        return entry->second;
    }

    std::array<VoiceId, kChannels> voices_{};
    std::map<const Clip*, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioOutput> openSpeakers() {
    // SDL's audio must be up before the mixer can open a device.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) == 0) {
        return std::make_unique<Speakers>();
    }
    logWarning("there is no sound device, so the game runs silently");
    return nullptr;
}

}  // namespace pertasa
