#pragma once

// Sound. Clips are baked from recipes in assets/sounds and found by name or by group.
//
// The game's side of a sound (is it still playing?) runs on the world's real time and needs no device, so a silent run
// behaves like a loud one. An AudioOutput, if the program provides one, makes it heard. Volumes are 0..1.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"

namespace pertasa {

/// Clips live as long as the program.
struct Clip {
    std::string name;
    std::string group;
    float seconds = 0;
};

/// Null when there is no clip of that name.
const Clip* findClip(std::string_view name);
/// In the order of their names; with an empty group, all clips.
std::vector<const Clip*> clipsInGroup(std::string_view group);

using VoiceId = std::uint64_t;

/// A sound device. A voice that it does not know, or that has ended, is ignored.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual void start(VoiceId voice, const Clip& clip, bool loops, float volume) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void stop(VoiceId voice) = 0;
};

/// The machine's speakers; null, with a warning, when there are none.
std::unique_ptr<AudioOutput> openSpeakers();

class Audio : public Service {
public:
    void setOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }
    /// The listener's volume, over everything that plays.
    float volume() const { return volume_; }
    void setVolume(float volume);
    /// A null clip plays nothing.
    void playOnce(const Clip* clip, float volume = 1) { start(clip, false, volume); }

    void endFrame() override;

private:
    friend class AudioSource;

    struct Voice {
        VoiceId id{};
        float volume = 0;
        double secondsLeft = 0;
        bool paused = false;
    };

    VoiceId start(const Clip* clip, bool loops, float volume);
    Voice* find(VoiceId id);
    void setVoiceVolume(VoiceId id, float volume);
    void setPaused(VoiceId id, bool paused);
    void stop(VoiceId id);

    std::unique_ptr<AudioOutput> output_;
    std::vector<Voice> voices_;
    VoiceId lastVoice_ = 0;
    float volume_ = 1;
};

inline Audio& audio() {
    return service<Audio>();
}

/// Plays one clip at a time, and one-shots over it. Switching its node off stops the clip.
class AudioSource final : public Component {
public:
    const Clip* clip = nullptr;
    bool loops = false;
    bool playsOnEnable = false;

    /// From the start; on an inactive node it does nothing.
    void play();
    void play(const Clip* next);
    void playOnce(const Clip* other, float volume = 1) const;
    void pause() { audio().setPaused(voice_, true); }
    void resume() { audio().setPaused(voice_, false); }
    void stop() { audio().stop(std::exchange(voice_, 0)); }
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float volume);

private:
    void onEnable() override;
    void onDisable() override { stop(); }

    VoiceId voice_ = 0;
    float volume_ = 1;
};

}  // namespace pertasa
