/*
 * Keeps the user's messages in memory, lists them as rows, and lets one be read, claimed or
 * deleted. Init replaces the list, Show builds a row for each message, and a click on a row hands
 * its index to Selcet, which stores it in lastIndex for the buttons. Claiming and deleting
 * therefore need a selection first. The server is told of changes by message id and not by index,
 * since the list may change before a reply arrives.
 */
#include "game/menu/message_system.h"

#include <fmt/format.h>

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/back_button.h"
#include "game/frame/extension_methods.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(MessageNode);
PERTASA_SCRIPT(MessageSystem);

msg::msg(const Json& json)
    : id(json["id"].asInt()),
      title(json["title"].asString()),
      txt(json["txt"].asString()),
      type(json["type"].asEnum(MessageActionType::None)),
      rank(json["meta"]["rank"].asInt()),
      seen(json["seen"].asBool()),
      used(json["used"].asBool()) {
    // A prize message that comes without text gets its title and text here; a title from the
    // server is then replaced. Ranks count from 0, so rank 0 reads as place 1, and the sum is done
    // in 64 bits so that the largest int cannot overflow.
    if (!txt.empty() || type == MessageActionType::None) return;
    const bool daily = type == MessageActionType::WinnerDay;
    title = daily ? "جایزه رده بندی روزانه" : "جایزه رده بندی هفتگی";
    txt = fmt::format(
        "تبریک !!\nشما نفر {}{}\n جایزه شما حاضره  \n با استفاده از دکمه دریافت جایزه، جایزه خودتون و دریافت کنید ",
        std::int64_t{rank} + 1, daily ? " رده بندی روزانه شده اید" : " رده بندی هفتگی شده اید");
}

// Looks the amount up at each call in the daily or weekly gift list of the server data, by rank. A
// plain message, or an empty list, has no prize.
std::optional<int> msg::prize() const {
    const serverdata& server = Authorization::INS->server;
    const auto& gifts =
        type == MessageActionType::WinnerDay ? server.TopDayLeaderBoardGift : server.TopWeakLeaderBoardGift;
    if (type == MessageActionType::None || gifts.empty()) return std::nullopt;
    return ExtensionMethods::ZeroPick(gifts, rank);
}

// Cuts the time that the id stands for down to its day. Month and day are padded, so month 3 and
// day 5 give 03/05.
std::string msg::date() const {
    const std::chrono::year_month_day day(floor<std::chrono::days>(ExtensionMethods::UnixTimeStampToDateTime(id)));
    return fmt::format("{}/{:02}/{:02}", int{day.year()}, unsigned{day.month()}, unsigned{day.day()});
}

void MessageNode::bind(Binder& b) {
    b.field("Text", title_);
    b.field("Date", date_);
    b.field("alarm", alarm);
    b.action("Click", &MessageNode::Click);
}

// The index must be the message's place in Allmsg, because Click passes it back to Selcet.
void MessageNode::Init(const msg& m, int index) {
    title_->setText(m.title);
    date_->setText("تاریخ:    " + m.date());
    myindex = index;
    alarm->setActive(!m.seen);
}

// The row has to sit below a MessageSystem in the tree. The alarm goes at once, without waiting
// for the server; if that request fails, the message stays unseen and the next Show brings the
// alarm back.
void MessageNode::Click() {
    node().getAbove<MessageSystem>()->Selcet(myindex);
    hide(alarm);
}

void MessageNode::Select(bool X) {
    node().get<Image>()->setPicture(X ? "ui/row-lit" : "ui/row");
}

void MessageSystem::bind(Binder& b) {
    b.field("Root_Sel", Root_Sel);
    b.field("Root_Msg", Root_Msg);
    b.field("Used", Used);
    b.field("actionBtn", actionBtn);
    b.field("deletBtn", deletBtn);
    b.field("prompt", prompt_);
    b.field("subject", title);
    b.field("date", date);
    b.field("msg", body_);
    b.field("PrizeCount", PrizeCount);
    b.field("PrizeIco", PrizeIco);
    b.field("root", root);
    b.action("Action", &MessageSystem::Action);
    b.action("DeleteMsg", &MessageSystem::DeleteMsg);
}

void MessageSystem::Init(const Json& j) {
    Allmsg = readList(j, [](const Json& element) { return msg(element); });
    // An index into the old list would point at some other message in the new one.
    lastIndex = kNone;
}

void MessageSystem::Show() {
    if (!ObjectPooling::ins->passesOnboardingGate()) return;
    Root_Sel->setActive(true);
    Root_Msg->setActive(false);
    prompt_->setText(Allmsg.empty() ? "در حال حاظر  پیامی ندارید" : "یکی از پیام ها را انتخاب کنید");
    topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);

    lastIndex = kNone;
    // The rows are dropped together with their nodes and built anew, so row i stands for Allmsg[i]
    // again, also after a deletion.
    AllNode.clear();
    root->content().destroyChildren();
    show(root, !Allmsg.empty());
    for (int index = 0; const msg& message : Allmsg) {
        AllNode.emplace_back(instantiate<MessageNode>("msgNode", root->content()))->Init(message, index++);
    }
    setActive(true);
}

void MessageSystem::Selcet(int index) {
    const msg& message = Allmsg.at(index);
    // Set before BtnStatus, which reads it to find the message.
    lastIndex = index;
    Root_Sel->setActive(false);
    Root_Msg->setActive(true);
    title->setText(message.title);
    body_->setText(message.txt);
    date->setText(message.date());
    if (!message.seen) chengeMsgStatus(message.id, kNone);
    BtnStatus();
    for (int i = 0; const auto& row : AllNode) row->Select(i++ == index);

    // A message without a prize counts as 0, which hides the coin and empties the amount.
    const int prize = message.prize().value_or(0);
    PrizeIco->setPicture(ResourceCtrl::GetShopImage("Coin1"));
    show(PrizeIco, prize > 0);
    PrizeCount->setText(prize > 0 ? ExtensionMethods::withCommas(prize) : "");
}

// The buttons depend on used alone: false offers the claim, true shows the taken mark and the
// delete button. With nothing selected they stay as they are, which happens when a late reply
// calls mark after Show has reset the selection.
void MessageSystem::BtnStatus() {
    if (lastIndex == kNone) return;
    const bool claimed = Allmsg.at(lastIndex).used;
    actionBtn->setActive(!claimed);
    deletBtn->setActive(claimed);
    Used->setActive(claimed);
}

void MessageSystem::Action() {
    const msg& message = Allmsg.at(lastIndex);
    if (message.used) return showWarning("این جایزه دریافت شده است");
    // A message without a prize sends no request.
    if (const auto prize = message.prize()) open_giftserver("coin", *prize);
}

void MessageSystem::open_giftserver(std::string_view type, int value) {
    const Json body = Json::object({{"id", user().userid}, {"type", type}, {"lastTpoffer", value}});
    // The id is taken now because another row may be selected by the time the coins arrive.
    requestWithOverlay("video_ads", body, *this, [this, id = Allmsg.at(lastIndex).id](const Reply& reply) {
        if (!receiveFreeCoins(reply)) return;
        // Paid is paid, whatever becomes of the report.
        mark(kNone, id);
        chengeMsgStatus(kNone, id);
    });
}

// The id that does not apply is sent as kNone. The flags here change after the server has agreed,
// so a failed request leaves the message as it was.
void MessageSystem::chengeMsgStatus(int seen, int use) {
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "chengeMsgStatus", Json::object({{"seen", seen}, {"use", use}}), this,
        [this, seen, use](const Reply& reply) { reply.ok() ? mark(seen, use) : showNetworkProblem(); });
}

// Sets flags and never clears them, so marking a message twice does no harm. kNone matches no
// message that is identified by its time: mark(kNone, id) sets used and leaves seen alone.
void MessageSystem::mark(int seen, int use) {
    for (msg& message : Allmsg) {
        message.seen |= message.id == seen;
        message.used |= message.id == use;
    }
    BtnStatus();
}

void MessageSystem::DeleteMsg() {
    const int id = Allmsg.at(lastIndex).id;
    requestWithOverlay("deleteMsg", Json::object({{"id", id}}), *this, [this, id](const Reply& reply) {
        if (!reply.ok()) return showNetworkProblem();
        // Removed by id, since its index may have shifted during the request. Show then rebuilds
        // the rows and clears the selection.
        std::erase_if(Allmsg, [id](const msg& message) { return message.id == id; });
        Show();
    });
}

}  // namespace pertasa
