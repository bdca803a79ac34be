#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/enum_names.h"

namespace pertasa {

/// A group is the clips of assets/sounds/match.json whose names start with its own.
PERTASA_ENUM(SoundGropeType, Win, Loss, Score_MyTeam, Score_OppTeam, RSV_SPK, Ambiance, excited_Ambiance,
             Stadium_Announcer, Soot_Short, Soot_Long, owe, chearing);

/// The crowd, the whistle and the shots. Switching its node off silences them.
class MatchSoundCtrl : public Component {
public:
    static inline Ref<MatchSoundCtrl> INS;
    /// The sources that have a job of their own.
    static constexpr int kAmbience = 0, kRallyCrowd = 1, kEffects = 3;

    /// With `Repeat`, a group other than the two ambiences goes on clip after clip.
    void PlayRandom(SoundGropeType type, bool loop, bool Repeat);
    /// One of the whistles and shots whose name contains `s`.
    void PlayOnceRandome(std::string_view s);
    void PlaysiblCollision();
    void StopSound(int index) { All_AudioSource.at(index)->stop(); }

private:
    void onCreate() override;
    /// False when every general source is busy.
    bool playOnIdleSource(const Clip* clip, bool loop);
    Routine RepeatPlay(SoundGropeType type, float startDelay);

    std::vector<Ref<AudioSource>> All_AudioSource;
};

}  // namespace pertasa
