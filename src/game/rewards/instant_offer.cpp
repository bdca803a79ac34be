/*
 * Offers technique uses for one card of the user's team in return for a video, and hands them over
 * once the server agrees. `init` decides whether an offer is due and draws its size,
 * `offerToAStarter` picks the card, and `offer` stores the choice in `SelectedId` and
 * `Selectedcount` and shows the panel. A click plays the video, whose end leads through `endAds`
 * to `TakeAction`, which reads those two fields again. The team is changed and the panel hidden in
 * the reply to that request.
 */
#include "game/rewards/instant_offer.h"

#include "engine/core/key_value_store.h"
#include "engine/core/prize_tables.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/extension_methods.h"
#include "game/frame/loading.h"
#include "game/frame/resource_ctrl.h"
#include "game/records/ab_tests.h"
#include "game/records/draws.h"
#include "game/records/remote_config.h"
#include "game/rewards/adverts.h"
#include "game/rewards/bag_contents.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

constexpr std::string_view kBlockedUntilKey = "insOffBlockTime";
// Three hours, or 10800 seconds, added to the server's time when the video ends. `init` makes no
// offer before that moment.
constexpr int kBlockSeconds = 3 * 60 * 60;
/// An offer holds this many uses for each step of PlayOfferTime.
constexpr int kUsesPerStep = prizes::kInstantOfferUsesPerStep;

teamdata& team() {
    return Authorization::INS->user.MyTeam;
}

}  // namespace

PERTASA_SCRIPT(instantOffer);

void instantOffer::bind(Binder& b) {
    b.field("nam", nam);
    b.field("count", count);
    b.field("pic", pic);
    b.action("Click", &instantOffer::Click);
}

// The panel is hidden first, so each early return leaves it hidden and `PlayOfferTime` as it was.
void instantOffer::init() {
    setActive(false);
    if (Authorization::INS->user.userMetaData.WinMatchCount <
        config().FindConfigInt("Promot_AdsTec", prizes::kInstantOfferWins))
        return;
    if (serverNow() < store().getInt(kBlockedUntilKey)) return;
    // The upper end of the range is exclusive, hence the 1 added. With five uses for a step, a
    // draw of 2 offers 10 uses.
    PlayOfferTime = rng().range(1, prizes::kInstantOfferMostSteps + 1);
    offerToAStarter();
}

/// A starter gets the offer, since his techniques are the ones that are played.
void instantOffer::offerToAStarter() {
    const PlayerList& players = team().players;
    // The first seven players count as the starters. The minimum keeps the range inside a shorter
    // list, and an empty one gives no offer.
    const PlayerList starters(players.begin(), players.begin() + std::min<std::ptrdiff_t>(std::ssize(players), 7));
    if (!starters.empty()) offer(drawOne(starters)->id, kUsesPerStep * PlayOfferTime);
}

void instantOffer::offer(std::string id, int uses) {
    // The lookup has to come before `id` is moved into `SelectedId`. For an unknown card the
    // earlier selection and the panel stay untouched.
    const PlayerPtr card = team().findPlayer(id);
    if (!card) return;
    SelectedId = std::move(id);
    Selectedcount = uses;
    nam->setText(card->fr_nikname);
    count->setText(ExtensionMethods::times(uses));
    pic->setPicture(ResourceCtrl::GetLogo(SelectedId));
    setActive(true);
}

void instantOffer::Click() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::instant, *this, [this] { endAds(); });
    ABTestHndlr::ins->SendAllTest_DesignEvent("AdsOffer:InstantOffer:Click");
}

void instantOffer::endAds() {
    TakeAction();
    store().setInt(kBlockedUntilKey, serverNow() + kBlockSeconds);
}

void instantOffer::TakeAction() {
    // The card is looked up again by its id, since the team may have changed while the video
    // played. Without it nothing is sent.
    const PlayerPtr card = team().findPlayer(SelectedId);
    if (!card) return;
    const std::vector<BagReward_Action> uses = teamdata::distributionAction({card}, Selectedcount, 1);
    const Json body = Json::object({{"coin", 0},
                                    {"actions", Json::arrayOf(uses, &BagReward_Action::ToJson)},
                                    {"card", Json::array()},
                                    {"Type", "ads"}});
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("stepAchievementGift", body, this, [this, uses](const Reply& reply) {
        endLoading();
        if (!reply.ok()) return showNetworkProblem();
        // The rows applied here are the same ones that were sent, kept by value in the callback,
        // so the local team gains what the server accepted. A failed reply returns before this and
        // leaves the panel open.
        for (const BagReward_Action& row : uses) team().ApplayPlayer(row.id, row.type, row.count);
        showPrizes(BagContents{.actions = uses}.rows());
        if (Selectedcount > 0)
            analytics::resourceEvent(analytics::Flow::Source, "Card", static_cast<float>(Selectedcount), "Reward",
                                     "Reward");
        setActive(false);
        ABTestHndlr::ins->SendAllTest_DesignEvent("AdsOffer:InstantOffer:AddGift");
    });
}

}  // namespace pertasa
