#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"

namespace pertasa {

namespace {

constexpr int kPlacardFrames = 5 * kFramesPerSecond;

/// Stands in for a video. It counts frames, since the game behind it is often paused.
class AdvertPlacard final : public Component {
public:
    std::function<void(Adverts::Outcome)> onEnd;

    void bind(Binder& b) override {
        b.field("progress", progress_);
        b.field("secondsLeft", secondsLeft_);
        b.action("Close", [this] { end(Adverts::Outcome::ClosedEarly); });
    }

private:
    void update() override {
        progress_->setValue(static_cast<float>(++frames_) / kPlacardFrames);
        secondsLeft_->setNumber(ceilToInt(static_cast<double>(kPlacardFrames - frames_) / kFramesPerSecond));
        if (frames_ >= kPlacardFrames) end(Adverts::Outcome::Rewarded);
    }

    void end(Adverts::Outcome outcome) {
        destroyNode();
        if (onEnd) world().post([outcome, onEnd = std::exchange(onEnd, {})] { onEnd(outcome); });
    }

    Ref<Slider> progress_;
    Ref<Label> secondsLeft_;
    int frames_ = 0;
};

PERTASA_SCRIPT(AdvertPlacard);

}  // namespace

void Adverts::show(std::string_view zone, std::function<void(Outcome)> onEnd) {
    phone().record("advert", Json::object({{"zone", zone}}));
    if (failing || placard_) return world().post([onEnd = std::move(onEnd)] { onEnd(Outcome::Failed); });
    placard_ = instantiate("kit/AdvertPlacard", world().root());
    placard_->get<AdvertPlacard>()->onEnd = std::move(onEnd);
}

}  // namespace pertasa
