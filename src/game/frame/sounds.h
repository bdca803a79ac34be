#pragma once

#include <string>

#include "engine/scene/node.h"

namespace pertasa {

/// The menu's music: a random clip of the group "music".
class SoundCtrl : public Component {
public:
    bool PlayRandomeAutoPlay = false;

    void bind(Binder& b) override;
    void Active() { Play(); }
    /// Always starts a newly drawn clip from its beginning.
    void Play();
    void Pause();

private:
    void onStart() override;
};

/// Plays short sounds by name on the first idle one of the sources below its node.
class SoundObject : public Component {
public:
    /// Nothing plays when there is no such clip or every source is busy.
    void Play(const std::string& s);
};

/// Plays a clip each time its node is shown: <SoundOnenable clip="prize"/>.
class SoundOnenable : public Component {
public:
    void bind(Binder& b) override;

private:
    void onEnable() override;

    std::string clip;
};

}  // namespace pertasa
