/*
 * Shows and hides the overlay that covers a screen during a request, and closes nodes on demand or
 * after a delay.
 */
#include "game/frame/loading.h"

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "game/frame/connector.h"

namespace pertasa {
namespace {

constexpr float kVeilOpacity = 0.75f;

}  // namespace

PERTASA_SCRIPT(Loading);
PERTASA_SCRIPT(Destroying);

void Loading::bind(Binder& b) {
    b.field("veil", veil_);
    b.field("dark", darkContent_);
    b.field("clear", clearContent_);
}

// Sets every part anew on each call, so a clear overlay can turn dark, or back, without an End
// between them.
void Loading::show(bool dark) {
    setActive(true);
    node().moveToFront();
    veil_->color = Color::rgb(0, dark ? kVeilOpacity : 0);
    darkContent_->setActive(dark);
    clearContent_->setActive(!dark);
}

// Needs the hub and its overlay to exist; endLoading checks both first.
Loading& menuLoading() {
    return *Connector::ins->loading;
}

void endLoading() {
    if (Connector::ins && Connector::ins->loading) menuLoading().End();
}

void Destroying::bind(Binder& b) {
    b.value("AutoDestroy", AutoDestroy);
    b.value("isdes", isdes);
    b.action("Close", &Destroying::Close);
}

void Destroying::onEnable() {
    // The timer of an earlier showing would cut this one short.
    cancelCalls();
    if (AutoDestroy > 0) callAfter(AutoDestroy, [this] { Close(); });
}

void Destroying::Close() {
    // A node that is only switched off can be shown again, which starts its timer afresh through
    // onEnable.
    isdes ? destroyNode() : setActive(false);
}

}  // namespace pertasa
