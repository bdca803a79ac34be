/*
 * Plays the reveal of one card as a timed sequence, then removes itself. Init fills in the
 * pictures and texts and starts play(), which turns the other cameras off, switches the stage on
 * and awaits the flag's part and the card's part in turn. Both parts zoom the same stage node, so
 * they must not overlap. The normal end and an unknown id both go through FinalWork, which
 * restores the cameras and notifies the Connector.
 */
#include "game/squad/card_reveal.h"

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "game/squad/squad_context.h"

namespace pertasa {

PERTASA_SCRIPT(OpenNewCard);

namespace {

/// Grows from nothing, a little too far and back, while it fades in.
void popIn(Node& widget, float fadeSeconds) {
    widget.setActive(true);
    widget.localScale = Vec3(0);
    sequence(widget)
        .append(tweenScale(widget, 1.1f, 0.3f).ease(Ease::OutCirc))
        .append(tweenScale(widget, 1, 0.15f).ease(Ease::OutCirc));
    tweenOpacity(*widget.get<Box>(), 1, fadeSeconds).from(0.0f).ease(Ease::OutCirc);
}

}  // namespace

void OpenNewCard::bind(Binder& b) {
    b.field("ImgCard", ImgCard);
    b.field("ImgPlayer", ImgPlayer);
    b.field("ImgCountry", ImgCountry);
    b.field("ImgOrderBackLayout", ImgWhiteTransparent);
    b.field("TxtName", TxtName);
    b.field("TxtLevel", TxtLevel);
    b.field("TxtPost", TxtPost);
    b.field("stage", stage_);
    b.field("card", card_);
    b.field("glow", glow_);
    b.field("ParticleCard", ParticleCard);
    b.field("ParticleSystemCountry", ParticleSystemCountry);
    b.field("LeftParticals", LeftParticals);
    b.field("RightParticals", RightParticals);
}

void OpenNewCard::Init(std::string_view playerID) {
    const PlayerPtr card = cardTable().FindPlayer(playerID);
    // An unknown id still reaches the Connector. No camera has been switched off by then, so
    // restoring them changes nothing.
    if (!card) return FinalWork();
    ImgCard->setPicture(Card_Player::frameOf(card->Type, card->Showlevel()));
    ImgPlayer->setPicture(Card_Player::portraitOf(*card));
    ImgCountry->setPicture(ResourceCtrl::GetLogo(card->nation));
    TxtName->setText(card->fr_name);
    TxtLevel->setNumber(card->Showlevel());
    TxtPost->setText(nameOf(card->post));
    glow_->color = ResourceCtrl::CardTypeColor(card->Type);
    startRoutine(play());
}

Routine OpenNewCard::play() {
    co_await seconds(0.5f);
    SetAnotherCameras(false);
    co_await seconds(0.5f);
    stage_->setActive(true);
    tweenOpacity(*ImgWhiteTransparent, 0, 0.5f).ease(Ease::OutCirc);
    co_await seconds(0.5f);
    audio().playOnce(findClip("reveal"));
    co_await DoCountry();
    co_await DoCard();
    FinalWork();
}

Routine OpenNewCard::DoCountry() {
    DoCameraAnim();
    // This part lasts 0.9 + 1.6 + 0.5 = 3 seconds and the zoom 1.7, so the stage is at rest before
    // DoCard zooms it again.
    co_await seconds(0.9f);
    popIn(ImgCountry->node(), 0.5f);
    ParticleSystemCountry->setActive(true);
    co_await seconds(1.6f);
    tweenOpacity(ImgCountry->box(), 0, 0.5f).ease(Ease::OutCirc);
    co_await seconds(0.5f);
    ImgCountry->setActive(false);
}

Routine OpenNewCard::DoCard() {
    DoCameraAnim();
    ParticleCard->setActive(true);
    tweenTurn(*ParticleCard, {0, 0, 180.9f}, 2).ease(Ease::OutCirc);
    co_await seconds(1.2f);
    popIn(*card_, 0.3f);
    co_await seconds(2.5f);
    card_->setActive(false);
    co_await seconds(0.2f);
}

void OpenNewCard::DoCameraAnim() {
    // No camera moves: the stage shrinks from six times its size, then swells slightly and stays
    // at 1.05.
    stage_->localScale = Vec3(6);
    sequence(*stage_)
        .append(tweenScale(*stage_, 1, 1.5f).ease(Ease::OutCirc))
        .append(tweenScale(*stage_, 1.05f, 0.2f).ease(Ease::OutCirc));
    startRoutine(IE_SetSideParticlas());
}

Routine OpenNewCard::IE_SetSideParticlas() {
    for (std::size_t pair = 0; pair < LeftParticals.size(); ++pair) {
        // The first three pairs fire 0.3, 0.7 and 1.0 seconds after the start.
        co_await seconds(pair == 1 ? 0.4f : 0.3f);
        // A burst plays when it is switched on.
        for (const auto* bursts : {&LeftParticals, &RightParticals}) {
            // Switched off first because the bursts are already on when the second zoom runs this
            // again. The right list must be at least as long as the left.
            bursts->at(pair)->setActive(false);
            bursts->at(pair)->setActive(true);
        }
    }
}

void OpenNewCard::SetAnotherCameras(bool on) {
    // Only those that run: a camera that was off before stays off after.
    if (allCamera.empty()) {
        for (const Ref<Camera>& camera : world().root().getAllInTree<Camera>()) {
            if (camera->isRunning()) allCamera.push_back(camera);
        }
    }
    for (const Ref<Camera>& camera : allCamera) {
        // The reveal's camera is recognised by its node's name alone, so renaming that node would
        // turn it off with the rest.
        if (camera && camera->node().name() != "MyVisualCamera") camera->setEnabled(on);
    }
}

void OpenNewCard::FinalWork() {
    // Must come before destroyNode, because the list of cameras to restore belongs to this
    // component.
    SetAnotherCameras(true);
    Connector::ins->WatchedNewPlayerVisual();
    destroyNode();
}

}  // namespace pertasa
