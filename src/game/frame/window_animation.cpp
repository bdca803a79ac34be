#include "game/frame/window_animation.h"

#include <utility>

#include "engine/scene/binder.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "game/frame/closable.h"

namespace pertasa {
namespace {

constexpr float kBackdropOpacity = 0.85f;
constexpr float kBackdropSeconds = 0.15f;
constexpr float kFadeSeconds = 0.1f;
/// Far longer than the frame or two before a pop starts.
constexpr float kLongestHold = 1;

/// The pop runs on the game's time, but one that begins while the game is paused (a coach's tip in a match) runs on
/// real time: frozen, the window would stay invisible and still take every tap.
Tween onGameTime(Tween tween) {
    return world().timeScale > 0 ? tween : tween.unscaled();
}

/// The dialogs that are shown, with their titles.
struct ShownDialogs : Service {
    std::vector<std::pair<Ref<Node>, Ref<Node>>> dialogs;

    void add(Node& dialog, Node& ribbon) {
        remove(dialog);
        dialogs.emplace_back(dialog, ribbon);
        showFrontOnly();
    }
    void remove(const Node& dialog) {
        std::erase_if(dialogs, [&](const auto& shown) { return shown.first == &dialog; });
    }
    void showFrontOnly() {
        std::erase_if(dialogs, [](const auto& shown) { return !shown.first || !shown.second; });
        const auto front = std::ranges::max_element(
            dialogs, [](const auto& a, const auto& b) { return drawnAfter(*b.first, *a.first); });
        for (auto it = dialogs.begin(); it != dialogs.end(); ++it) it->second->setActive(it == front);
    }
};

}  // namespace

PERTASA_SCRIPT(UiWindowsEnableAnimation);

void UiWindowsEnableAnimation::bind(Binder& b) {
    b.optionalField("window", panel_);
    b.optionalField("veil", imgFadeBack);
    b.optionalField("ribbon", ribbon_);
    b.value("AutoStart", AutoStart);
    b.value("StartDelay", StartDelay);
    b.value("DefaultScale", DefaultScale);
    b.value("ToScale", ToScale);
    b.value("AnimDuration80Percent", AnimDuration80Percent);
    b.value("OpenEase", OpenEase);
    b.value("CloseEase", CloseEase);
    b.value("then", then_);
    b.action("StartOpenAnim", &UiWindowsEnableAnimation::StartOpenAnim);
    b.action("StartCloseAnim", [this] { StartCloseAnim(); });
    b.action("CloseWindow", &UiWindowsEnableAnimation::CloseWindow);
}

// The search for an id also finds those of a dialog around this node, which are not ours to move.
Node& UiWindowsEnableAnimation::panel() const {
    return panel_ && panel_->isInside(node()) ? *panel_ : node();
}

Ref<Image> UiWindowsEnableAnimation::backdrop() const {
    if (imgFadeBack && imgFadeBack->node().isInside(node())) return imgFadeBack;
    const Ref<Image> own = node().get<Image>();
    return own && !own->picture() ? own : Ref<Image>();
}

void UiWindowsEnableAnimation::onEnable() {
    if (ribbon_ && ribbon_->isInside(panel())) service<ShownDialogs>().add(node(), *ribbon_);
    undoClosing();
    if (!AutoStart) return;
    // Held small by a tween until the pop starts, so that the waiting window counts as moving, not as laid out.
    hold_.kill();
    hold_ = onGameTime(tweenScale(panel(), DefaultScale, StartDelay + kLongestHold).from(DefaultScale));
    if (const Ref<Image> image = backdrop()) image->color.a = 0;
    startRoutine(openAfterDelay());
}

void UiWindowsEnableAnimation::onDisable() {
    if (!ribbon_ || !ribbon_->isInside(panel())) return;
    auto& shown = service<ShownDialogs>();
    shown.remove(node());
    // A hidden dialog shows its title again when it is next shown.
    ribbon_->setActive(true);
    shown.showFrontOnly();
}

void UiWindowsEnableAnimation::lateUpdate() {
    // One of them does it for all.
    auto& shown = service<ShownDialogs>();
    if (shown.dialogs.empty() || shown.dialogs.front().first != &node()) return;
    shown.showFrontOnly();
}

Routine UiWindowsEnableAnimation::openAfterDelay() {
    if (world().timeScale > 0) {
        co_await seconds(StartDelay);
    } else {
        co_await realSeconds(StartDelay);
    }
    if (!closing_) StartOpenAnim();
}

void UiWindowsEnableAnimation::StartOpenAnim() {
    hold_.kill();
    if (const Ref<Image> image = backdrop()) onGameTime(tweenOpacity(*image, kBackdropOpacity, kBackdropSeconds));
    onGameTime(tweenScale(panel(), ToScale, AnimDuration80Percent).from(DefaultScale).ease(OpenEase))
        .onComplete([this] { onGameTime(tweenScale(panel(), 1.0f, AnimDuration80Percent).ease(CloseEase)); });
}

namespace {

Node& nearestClosable(Node& node) {
    Ref<Node> closable = node;
    while (!closable->get<IClosabeUI>()) closable = closable->parent();
    return *closable;
}

}  // namespace

void UiWindowsEnableAnimation::StartCloseAnim() {
    if (closing_) return;
    StartCloseAnim(then_ ? node() : nearestClosable(node()));
    endsWithThen_ = bool(then_);
}

void UiWindowsEnableAnimation::CloseWindow() {
    nearestClosable(node()).get<IClosabeUI>()->Close();
}

void UiWindowsEnableAnimation::reopen() {
    if (!closing_) return;
    undoClosing();
    panel().localScale = Vec3(DefaultScale);
    StartOpenAnim();
}

void UiWindowsEnableAnimation::StartCloseAnim(Node& ToDisable) {
    if (closing_) return;
    endsWithThen_ = false;
    undoClosing();
    closing_ = true;
    killTweens(panel());
    faded_ = ToDisable.get<Box>();
    fadedFrom_ = faded_->opacity;
    // A window on its way out takes no more taps: an action begun now would lose its window halfway. What lies
    // around it, such as its veil, still holds them.
    if (const Ref<Box> box = panel().get<Box>()) tapThroughBefore_ = std::exchange(box->tapThrough, true);
    onGameTime(tweenOpacity(*faded_, 0, kFadeSeconds));
    onGameTime(tweenScale(panel(), DefaultScale, 2 * AnimDuration80Percent).ease(CloseEase))
        .onComplete([this, closed = Ref<Node>(ToDisable)] {
            closing_ = false;
            if (closed) finishClosing(*closed);
        });
}

void UiWindowsEnableAnimation::finishClosing(Node& closed) {
    if (std::exchange(endsWithThen_, false)) {
        then_();
    } else if (const auto closable = closed.get<IClosabeUI>()) {
        closable->Close();
    }
    // A window that only hides is whole at its next showing, and one that stays is whole now.
    if (!closed.isDoomed()) undoClosing();
}

void UiWindowsEnableAnimation::undoClosing() {
    if (!faded_) return;
    killTweens(panel());
    killTweens(faded_->node());
    if (const Ref<Box> box = panel().get<Box>()) box->tapThrough = tapThroughBefore_;
    std::exchange(faded_, {})->opacity = fadedFrom_;
    panel().localScale = Vec3(1);
    closing_ = false;
}

}  // namespace pertasa
