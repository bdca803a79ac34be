// The device's back key. One release reaches one handler: the newest window's, or else the one that leaves the game.

#include <algorithm>

#include "engine/scene/binder.h"
#include "engine/ui/input.h"
#include "game/frame/message_box.h"
#include "game/frame/object_pooling.h"

namespace pertasa {
namespace {

/// Says what the back key does while its node is shown: <Backer MyType="Close"/>.
class Backer : public Component, public MsgReceiver {
public:
    PERTASA_NESTED_ENUM(BackType, Close, Exit, LevelMenu, LeaderBoardMenu, Main);

    void bind(Binder& b) override {
        b.value("MyType", MyType);
        b.value("on-back", action_);
    }
    void MsgCallback(const MsgResult& result) override {
        if (result.Key == "LoseMe" && result.Result) world().quit();
    }

private:
    struct Handlers : Service {
        /// The last one gets the key.
        std::vector<Ref<Backer>> waiting;
        std::int64_t servedFrame = -1;
    };

    void onEnable() override {
        auto& waiting = service<Handlers>().waiting;
        waiting.insert(MyType == BackType::Exit ? waiting.begin() : waiting.end(), this);
    }

    void onDisable() override { standDown(); }
    void standDown() {
        std::erase_if(service<Handlers>().waiting, [this](const auto& handler) { return !handler || handler == this; });
    }

    void update() override {
        if (!input().wasReleased(Key::Back)) return;
        Handlers& handlers = service<Handlers>();
        if (handlers.waiting.empty() || handlers.waiting.back() != this) return;
        if (std::exchange(handlers.servedFrame, world().frameCount()) == world().frameCount()) return;

        if (action_) return action_();
        if (MyType == BackType::Close) setActive(false);
        if (MyType == BackType::Main) standDown();
        if (MyType == BackType::Exit && !question_) {
            question_ = ObjectPooling::ins->implant_msgctrl();
            question_->ShowMessageOkLeft("LoseMe", "آیا  میخوای از بازی خارج بشی؟", MsgBoxType::question, this, false);
        }
    }

    BackType MyType = BackType::Close;
    /// Takes the place of what the type does.
    Action action_;
    Ref<MsgCtrl> question_;
};

PERTASA_SCRIPT(Backer);

}  // namespace
}  // namespace pertasa
