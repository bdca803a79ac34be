#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"

namespace pertasa {

/// The commentator. Callers collect the lines that fit the moment by their tags, and then let him speak one.
class Reporter : public Component {
public:
    static inline Ref<Reporter> ins;

    /// Collects every line whose name contains the tag.
    void Add_To_Temp(std::string_view s);
    /// Speaks with this chance in percent, and then a line of the tag `next`. True when the chance came up, even if
    /// nothing could be spoken.
    bool Talk(int silntPercent, std::string_view next = {});
    /// Calls out a player, if there is a line with his name.
    void Talk_Name(int silntPercent, std::string_view id, bool Exited);
    void StopTalking() { audioSource->stop(); }

private:
    void onCreate() override;
    Routine EndTalking(std::string txt, float wait);

    std::vector<const Clip*> AllSound, temp;
    Ref<AudioSource> audioSource;
};

}  // namespace pertasa
