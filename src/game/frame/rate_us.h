#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// Asks the user to rate the game, at most four times.
class RateUs : public Component {
public:
    /// Counts wins towards the next prompt, in the device's store.
    struct LikeSystem {
        int Now = 0;
        /// The prompts shown so far.
        int Level = 0;

        void Init();
        void AddLevel(int x);
        /// Whether a prompt is due, which then counts as shown.
        bool isShowLike();
        /// Forgets what is stored; the counters in memory stay.
        void Reset();
    };

    static inline Ref<RateUs> Ins;

    LikeSystem likeSystem;

    void bind(Binder& b) override;
    /// Shows the prompt if one is due.
    bool CheckForLine();
    /// The user has chosen to rate.
    void ShowLike(bool FromFreeCoin = false);

private:
    void onCreate() override;

    Ref<Node> Win;
};

/// Opens the game's pages in the store that this build is for.
namespace MarketConnector {
/// Whether the rating page could be opened.
bool Rate();
void OpenDeveloperWeb();
}  // namespace MarketConnector

}  // namespace pertasa
