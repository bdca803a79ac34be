/*
 * Fills the cards and rows of the head-to-head screen from duel records, and passes the user's
 * taps to the H2H screen above them. Each Init keeps a copy of its record, which later taps and
 * ticks read instead of asking the screen again. The rival's name and logo come through a callback
 * and may arrive after the rest of the row. Rows with a time window recompute their state from the
 * server clock on each update.
 */
#include "game/modes/h2h_rows.h"

#include <fmt/core.h>

#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "game/frame/extension_methods.h"
#include "game/frame/resource_ctrl.h"
#include "game/matchsetup/launcher.h"
#include "game/modes/h2h.h"
#include "game/records/server_data.h"

namespace pertasa {
namespace {

// The verdict compares from the side of `own`, but the larger score is printed first: own 1
// against other 3 gives the losing word, "3 بر 1" and red.
void showResult(Label& label, int own, int other) {
    const char* verdict = own > other ? "برد" : own < other ? "باخت" : "مساوی";
    label.setText(fmt::format("{} {} بر {}", verdict, std::max(own, other), std::min(own, other)));
    label.color = themeColor(own > other ? "green" : own < other ? "red" : "quiet");
}

std::string windowLeft(const H2HClass& duel) {
    return ExtensionMethods::IntToShortTime(duel.time - serverNow());
}

}  // namespace

PERTASA_SCRIPT(H2H_OppTeam);
PERTASA_SCRIPT(H2H_revengeTeam);
PERTASA_SCRIPT(H2hMathObj);

void RivalRow::bind(Binder& b) {
    b.field("logo", logo);
    b.field("name", name);
}

// A row has to sit somewhere below an H2H node, as the result of the search is used without a
// test.
H2H& RivalRow::duelScreen() const {
    return *node().getAbove<H2H>();
}

// The id is stored before the team is requested, because the callback compares against it to drop
// an answer for an earlier rival.
void RivalRow::showRival(const std::string& userid) {
    rivalId_ = userid;
    logo->setPicture(nullptr);
    name->setText("");
    duelScreen().withTeam(userid, whileAlive([this, userid](const teamdata& team) {
                              // The row may have been drawn with another duel meanwhile.
                              if (userid != rivalId_) return;
                              logo->setPicture(ResourceCtrl::GetLogo(team.logoid));
                              name->setText(team.teamname);
                          }));
}

void H2H_OppTeam::bind(Binder& b) {
    RivalRow::bind(b);
    b.field("key", key);
    b.field("rating", rating_);
    b.field("result", result_);
    b.field("open", open_);
    b.action("Click", &H2H_OppTeam::Click);
}

void H2H_OppTeam::Init(const H2H_OfferTeams& T) {
    TT = T;
    showRival(T.userid);
    teamdata team;
    team.Clone(*duelScreen().GetTeam(T.userid));
    rating_->setText(fmt::format("قدرت {}", team.Overal()));
    key->setNumber(T.Key);
    // The play button and the result exclude each other. The result text is filled in either case,
    // but shows only for a match already played.
    open_->setActive(!T.isPlayeMath());
    result_->setActive(T.isPlayeMath());
    showResult(*result_, T.Hscore, T.Ascore);
}

void H2H_OppTeam::Click() {
    if (TT.isPlayeMath()) return showWarning("شما با این تیم بازی کرده اید");
    // The callback holds its own copy of the offer, so redrawing this row before the team arrives
    // cannot change which match is launched.
    duelScreen().challenge(TT.userid, TT.Key,
                           [offer = TT](const teamdata& team) { launcher().GoH2hMatch(team, offer); });
}

void H2H_revengeTeam::bind(Binder& b) {
    RivalRow::bind(b);
    b.field("time", time);
    b.field("key", key_);
    b.field("firstMatch", firstMatch_);
    b.action("Click", &H2H_revengeTeam::Click);
    b.action("getKey", &H2H_revengeTeam::getKey);
}

void H2H_revengeTeam::Init(const H2HClass& t) {
    T = t;
    // Tick hides a row whose revenge is over, so a reused row has to be shown again.
    setActive(true);
    showRival(t.StarterUserID);
    key_->setNumber(t.Key);
    // The user was the away side of the first match, so the A score is passed as the own one: H 3
    // and A 1 reads as a loss.
    showResult(*firstMatch_, t.result1stMatch_A, t.result1stMatch_H);
    time->setText(windowLeft(T));
}

void H2H_revengeTeam::Tick() {
    time->setText(windowLeft(T));
    if (T.awaitsRevenge(serverNow())) return;
    deActive();
    duelScreen().HndlNoRevenge();
}

void H2H_revengeTeam::Click() {
    duelScreen().challenge(T.StarterUserID, T.Key,
                           [duel = T](const teamdata& team) { launcher().GoH2hMatch(team, duel); });
}

void H2H_revengeTeam::getKey() {
    duelScreen().H2h_GetKey(T.StarterUserID, T.Key, "revenge");
}

void H2hMathObj::bind(Binder& b) {
    RivalRow::bind(b);
    b.field("inWait", inWait_);
    b.field("collect", collect_);
    b.field("time", tim);
    b.field("tip", tips);
    b.field("key", key);
    b.action("Click", &H2hMathObj::Click);
}

// All labels in `key` show the same amount, the one Click later asks for. The closing Tick sets
// the waiting or collecting state without leaving it to the first update.
void H2hMathObj::Init(const H2HClass& t) {
    T = t;
    showRival(t.OppUserID);
    for (const Ref<Label>& label : key) label->setNumber(t.keysForStarter());
    tips->setText(t.outcomeText());
    Tick();
}

// Exactly one of the two nodes is active. The switch to collecting follows from the stored duel
// and the server clock, without a new answer from the server.
void H2hMathObj::Tick() {
    const bool waits = T.awaitsRevenge(serverNow());
    inWait_->setActive(waits);
    collect_->setActive(!waits);
    if (waits) tim->setText(windowLeft(T));
}

void H2hMathObj::Click() {
    duelScreen().H2h_GetKey(T.OppUserID, T.keysForStarter(), "match");
}

}  // namespace pertasa
