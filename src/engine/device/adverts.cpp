/*
 * Shows a placard in place of a video advert and reports how it ended. show() journals the
 * request, puts up the placard and hands it the callbacks; the placard then counts frames, first
 * to the arrival and then to the reward, unless it is closed early. Outcomes go through the
 * world's post(), never straight from show().
 */
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace pertasa {

namespace {

constexpr int kPlacardFrames = 5 * kFramesPerSecond;
/// A video is fetched before it plays.
constexpr int kArrivalFrames = kFramesPerSecond / 3;

/// Stands in for a video. It counts frames, since the game behind it is often paused.
class AdvertPlacard final : public Component {
public:
    std::function<void(Adverts::Outcome)> onEnd;
    std::function<void()> onArrival;

    void bind(Binder& b) override {
        b.field("progress", progress_);
        b.field("secondsLeft", secondsLeft_);
        b.action("Close", [this] { end(Adverts::Outcome::ClosedEarly); });
    }

    /// Until the video arrives only its clear backdrop stands, which keeps taps from the game behind.
    void awaitArrival() {
        for (const Ref<Node>& part : node().children()) part->setActive(false);
        backdrop_ = node().find("backdrop")->get<Image>();
        backdrop_->node().setActive(true);
        // Made fully transparent for the wait; the colour is kept so that update() can put it
        // back.
        kept_ = std::exchange(backdrop_->color, Color::rgb(0, 0));
    }

private:
    void update() override {
        if (arriving_ > 0) {
            // The frame that ends the wait shows the parts; the play time starts counting on the
            // next.
            if (--arriving_ > 0) return;
            for (const Ref<Node>& part : node().children()) part->setActive(true);
            backdrop_->color = kept_;
            // Emptied before it is called, so it runs once.
            if (onArrival) std::exchange(onArrival, {})();
            return;
        }
        progress_->setValue(static_cast<float>(++frames_) / kPlacardFrames);
        // Rounded up, so 0 appears only with the last frame.
        secondsLeft_->setNumber(ceilToInt(static_cast<double>(kPlacardFrames - frames_) / kFramesPerSecond));
        if (frames_ >= kPlacardFrames) end(Adverts::Outcome::Rewarded);
    }

    void end(Adverts::Outcome outcome) {
        destroyNode();
        // The callback is moved out, so a second end() reports nothing, and the posted function
        // holds its own copy of all it needs once the node is gone.
        if (onEnd) world().post([outcome, onEnd = std::exchange(onEnd, {})] { onEnd(outcome); });
    }

    Ref<Slider> progress_;
    Ref<Label> secondsLeft_;
    int frames_ = 0;
    int arriving_ = kArrivalFrames;
    Ref<Image> backdrop_;
    Color kept_;
};

PERTASA_SCRIPT(AdvertPlacard);

}  // namespace

void Adverts::show(std::string_view zone, std::function<void(Outcome)> onEnd, std::function<void()> onArrival) {
    phone().record("advert", Json::object({{"zone", zone}}));
    // One placard at a time: a second request fails, and its onArrival is not called.
    if (failing || placard_) return world().post([onEnd = std::move(onEnd)] { onEnd(Outcome::Failed); });
    placard_ = instantiate("kit/AdvertPlacard", world().root());
    AdvertPlacard& placard = *placard_->get<AdvertPlacard>();
    // Stores the backdrop that update() uses when the wait ends, so it must come before then.
    placard.awaitArrival();
    placard.onEnd = std::move(onEnd);
    placard.onArrival = std::move(onArrival);
}

}  // namespace pertasa
