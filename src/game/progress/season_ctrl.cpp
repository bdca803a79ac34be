/*
 * Builds the current season from the configuration, puts the user's record of it in place and asks
 * the server for each new step, prize and early day. The season has to be loaded first, since
 * prepare compares its id with the record's to decide whether the user must enter it. Replies
 * change user().myseason, and the window draws from that record, so the replies that redraw it
 * update the record first. A prize goes further: the totals in the reply go to the top bar, and
 * the gift is then handed out by its type.
 */
#include "game/progress/season_ctrl.h"

#include <memory>
#include <optional>

#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "game/frame/back_button.h"
#include "game/frame/message_box.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/friendly_mode.h"
#include "game/progress/season_windows.h"
#include "game/records/ab_tests.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_contents.h"
#include "game/rewards/bag_system.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(SeasionCtrl);

namespace {

/// The wins past the onboarding from which a new season is announced.
constexpr int kWinsForAnnouncement = 4;
constexpr int kGiftPlayerLevel = 3;
constexpr std::string_view kAlreadyTaken = "این جایزه قبلا دریافت شده";

void report(analytics::Flow flow, std::string_view currency, int amount) {
    analytics::resourceEvent(flow, currency, static_cast<float>(amount), "Pass", "Reward");
}

// Each balance in the reply replaces the one held, so nothing is added up here. A currency that
// the reply leaves out keeps its value.
void takeTotals(const Json& totals) {
    if (totals.has("coin")) topBar().Setcoin(totals["coin"].asInt());
    if (totals.has("gem")) topBar().SetGem(totals["gem"].asInt());
    if (totals.has("eCash")) topBar().SeteCash(totals["eCash"].asInt());
}

void givePlayer(const std::string& cardType) {
    const PlayerPtr card = cardTable().GetOnePlayerWithCardType(user().MyTeam.playerIds(), {{"Type", cardType}});
    // Without a card of this type the gift ends here, with no message.
    if (!card) return;
    card->level = kGiftPlayerLevel;
    card->ReCalc();
    home().AddSeasionBuyPlayer(*card);
}

/// The server has added a currency already; anything else is stored by a request of its own.
void handOut(const Bag_Gift_View_Node& gift) {
    using enum BagGiftType;
    // The amount is text: a number for currencies and cards, but a name for a player or a bag. So
    // only the first two branches use this value.
    const int amount = Json(gift.Amount).asInt();
    // Puts the amount in the place of its own type and 0 in the others: 50 gems become
    // showCurrencyGift(0, 50, 0).
    const auto of = [&](BagGiftType type) { return gift.Type == type ? amount : 0; };
    if (gift.Type == Coin || gift.Type == Gem || gift.Type == eCash) {
        showCurrencyGift(of(Coin), of(Gem), of(eCash));
        report(analytics::Flow::Source, nameOf(gift.Type), amount);
    } else if (gift.Type == Card || gift.Type == Action) {
        home().Applay_DirectCardAction_Gift(of(Action), of(Card));
        report(analytics::Flow::Source, gift.Type == Card ? "Card" : "Tec", amount);
    } else if (gift.Type == NewPlayer) {
        givePlayer(gift.Amount);
    } else if (const auto bag = parseEnum<BagType>(gift.Amount); bag && gift.Type == Bag) {
        // The amount must name a known BagType. A bag of another name opens nothing.
        bags().OpenDirectBag(*bag, userLevel(), 0, DirectBagType::seasion);
    }
}

/// The new season's window takes its turn among the windows that open by themselves, in the season's place at the
/// menu's start, though the answer that decides it may come after the windows behind it have asked for theirs.
struct Announcement {
    // Empty until the server has replied, which differs from false, a reply that calls for no
    // window.
    std::optional<bool> wanted;
    WindowTurns::Opened opened;

    void settle() {
        // The turn and the reply can come in either order. The first of them stops here, and the
        // second finds both values set and goes on.
        if (!wanted || !opened) return;
        // The turn has to be answered even when no window is to be shown.
        if (!*wanted) return opened({});
        ObjectPooling::ins->implant_NewSeasionWin([then = opened](NewSeasionWin& window) {
            window.init();
            then(WindowTurns::whileShown(window.node()));
        });
    }
};

}  // namespace

int SeasionCtrl::stepScore() {
    return config().FindConfigInt("seasonMaxScore");
}

int SeasionCtrl::dayPrice() {
    return config().FindConfigInt("seasion_FreeDayCost");
}

void SeasionCtrl::LoadLastSeasion() {
    const Json& definition = config().FindConfigJson("curraSeasion");
    Lastseason = definition.exists() ? Season(definition) : Season();
    // This holds even without a definition: the season is then an empty one with the id -1, and
    // the next check leaves it inactive.
    Lastseason.isLoad = true;
    // Without a score to reach, the lobby would ask for steps for ever.
    if (Lastseason.allDays.empty() || stepScore() <= 0) Lastseason.isActive = false;
    // The setting is in hundredths, and the division drops the rest: 250 gives 2, while 199 gives
    // 1 and leaves the gifts alone. The season was built anew above, so loading it again does not
    // multiply its gifts twice.
    const int factor = config().FindConfigInt("PassCoefficientPrize", 100) / 100;
    if (factor != 1 && factor != -1) Lastseason.ApplayGiftZarib(static_cast<float>(factor));
}

void SeasionCtrl::onProfileLoaded(const Json&) {
    // Cleared first, so that no record of an earlier profile stays if the new one has none for
    // this season. The season must be loaded by now, or its id is still -1.
    user().myseason = {};
    user().SetCurrentSeasion(Lastseason.id);
}

void SeasionCtrl::prepare(bool isShowWin) {
    LoadLastSeasion();
    // The record in use is ahead of its copy in the profile's list, so it is only ever replaced by another season's.
    if (user().myseason.id != Lastseason.id) user().SetCurrentSeasion(Lastseason.id);
    FriendlyMode& lobby = *home().friendlyMode;
    lobby.SeasionBtnStatus(Lastseason.isActive);
    if (!Lastseason.isActive) return;

    // Has to come before draw, which shows as closed the days that are not yet open in the record.
    Lastseason.CalcFreeDay();
    // If the ids still differ after SetCurrentSeasion, the profile holds no record of this season,
    // and the user has to enter it.
    if (user().myseason.id != Lastseason.id) seasion_Submit(Lastseason.id);
    if (!Lastseason.istart()) {
        lobby.SeasionBtnGoToNext();
    } else if (Lastseason.toend() < 0) {
        lobby.SeasionBtnGoEnd();
    } else {
        lobby.SetScore();
    }
    if (isShowWin) draw(true);
}

void SeasionCtrl::init(bool isShowWin) {
    prepare(isShowWin);
    CheckToActiveLastIndex();
    // Comes last because draw refreshes the track, and Refresh stops the pulse.
    SetFirstGivableGiftAnim();
}

void SeasionCtrl::seasion_Submit(int id) {
    const auto announcement = std::make_shared<Announcement>();
    // The place in the queue is taken before the request goes out. Both callbacks hold the shared
    // pointer, so the announcement lives until the later one has run.
    Connector::ins->windowTurns.add([announcement](const WindowTurns::Opened& opened) {
        announcement->opened = opened;
        announcement->settle();
    });
    const Json body = Json::object({{"seasonId", id}, {"version", 1}});
    requestWithOverlay("seasion_Submit", body, *this, [this, announcement](const Reply& reply) {
        const Json record = Json::parse(reply.content);
        const bool joined = reply.ok() && record.has("id");
        if (joined) user().myseason = user().Allmyseason.emplace_back(record);
        // If the onboarding takes 3 matches, the window shows from 7 wins on. A failed entry sets
        // false, so the turn is still given up.
        announcement->wanted = joined && wins() >= Connector::ins->OnboaringMacthcount + kWinsForAnnouncement;
        announcement->settle();
        if (!joined) return showNetworkProblem();
        home().friendlyMode->Init();
        if (node().isActive()) Refresh();
    });
}

void SeasionCtrl::seasion_nextStep(bool wihtdarw) {
    requestWithOverlay("seasion_nextStep", Json::object(), *this, [this, wihtdarw](const Reply& reply) {
        // This reply is a bare word, so it is tested before the content is parsed as a record.
        if (reply.ok() && reply.content == "need") return showWarning("نیاز به امتیاز بیشتر");
        const Json reached = Json::parse(reply.content);
        if (!reply.ok() || !reached.has("step")) return showNetworkProblem();
        user().myseason.step = reached["step"].asInt();
        user().myseason.score = reached["score"].asInt();
        if (wihtdarw) draw(false);
    });
}

void SeasionCtrl::takePrize(int stepIndex, bool isvip, const Bag_Gift_View_Node& gift, SeasionGiftNode& node) {
    if (user().myseason.isTake(stepIndex, isvip)) return showWarning(kAlreadyTaken);
    ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("Pass:{}:TakePrize", Lastseason.id));
    const Json body = Json::object({{"step", stepIndex}, {"isvip", isvip}, {"amount", gift.Amount}, {"version", 2}});
    // The gift is copied because the reference leads into the tapped node, which a redraw can
    // destroy before the reply comes. For the same reason the node is held by a Ref and tested
    // before use.
    const auto onReply = [stepIndex, isvip, gift, tapped = Ref<SeasionGiftNode>(node)](const Reply& reply) {
        if (!reply.ok()) return showNetworkProblem();
        if (reply.content == "taked") {
            showWarning(kAlreadyTaken);
        } else {
            takeTotals(Json::parse(reply.content));
            handOut(gift);
        }
        // Reached after "taked" as well, so that the record learns of a prize it had missed and
        // the next tap is stopped on the device.
        Myseason& record = user().myseason;
        (isvip ? record.takedVip : record.taked).push_back(stepIndex);
        if (tapped) tapped->open();
    };
    requestWithOverlay("seasion_takePrize", body, *this, onReply);
    Refresh();
}

void SeasionCtrl::FreeDay(int index) {
    const int price = dayPrice();
    const Json body = Json::object({{"day", index}, {"cost", price}});
    // The price is captured, so the gems taken off below match the cost that was sent, whatever
    // the configuration says by then.
    requestWithOverlay("seasion_FreeDay", body, *this, [this, index, price](const Reply& reply) {
        if (!reply.ok()) return showNetworkProblem();
        if (reply.content == "need") return showWarning("جم شما کم است");
        user().myseason.addFreeDay(index);
        user().gem -= price;
        topBar().Init(TopMenuType::Main);
        topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
        Refresh();
        if (price > 0) report(analytics::Flow::Sink, "Gem", price);
    });
}

void SeasionCtrl::Buy() {
    if (user().myseason.isVip) {
        showWarning("فصل ویژه شما فعال است\nبا بازی کردن میتونی قفل ها رو باز کنی \nو جایزتو بگیری");
    } else if (Lastseason.toend() > 0) {
        ObjectPooling::ins->implant_Seasionwin([](Seasionwin& window) { window.init(); });
    }
}

}  // namespace pertasa
