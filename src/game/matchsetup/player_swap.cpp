/*
 * Lets the user exchange a court player for one from the bench by dragging the bench card onto the
 * card being compared. init settles the court place in Index, and draw fills the two cards, the
 * ability table and the bench. Each bench card carries a DragHdrl whose ID is its position in
 * benchPlaces_, so the cards and that list have to be built together. A drop on the target reaches
 * EndDrag through the main menu's reference to this screen, which swaps the list entries and draws
 * everything again.
 */
#include "game/matchsetup/player_swap.h"

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/back_button.h"
#include "game/frame/connector.h"
#include "game/match/joystick_parts.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/squad/abilities.h"
#include "game/squad/card_player.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

PERTASA_SCRIPT(PreMatch_ChangePlayer);
PERTASA_SCRIPT(DragHdrl);
PERTASA_SCRIPT(DragHnadler);

namespace {

constexpr float kDropReach = 10 * kControlUnit;
/// Where a coach's card may be dragged to.
constexpr float kCoachLeft = -53 * kControlUnit, kCoachRight = 76 * kControlUnit;
constexpr float kCoachBottom = -35 * kControlUnit, kCoachTop = 15 * kControlUnit;
constexpr int kLiberoPlace = 5;
constexpr std::array kPositionNames{"پاسور",       "پشت خط زن", "مدافع", "پشت خط زن", "دریافت کننده قدرتی",
                                    "بازیکن آزاد", "مدافع"};
// The order is that of the rows under the ability table, which DrawCenter walks by number, so the
// two have to change together.
constexpr std::array kAbilities{&player::service, &player::resive, &player::pass,
                                &player::spack,   &player::block,  &player::speed};

PreMatch& preMatch() {
    return *Connector::ins->mainMenu->preMath;
}

// Returns the list itself and not a copy, so that the swap in EndDrag changes the team.
PlayerList& cardsOf(bool left) {
    return (left ? preMatch().hometeam() : preMatch().LastTeam).players;
}

bool insideCoachBox(Vec3 position) {
    return position.x > kCoachLeft && position.x < kCoachRight && position.y > kCoachBottom && position.y < kCoachTop;
}

}  // namespace

void DragHdrl::init(int i, DragMode mode, Node& tar) {
    Target = tar;
    Mode = mode;
    ID = i;
    active = true;
}

void DragHdrl::onBeginDrag(const Pointer&) {
    if (!isRunning()) return;
    // The card's row is drawn over its neighbours, and so over the target.
    node().parent()->moveToFront();
    StartPosition = node().position();
}

void DragHdrl::onDrag(const Pointer& pointer) {
    if (!isRunning() || !active) return;
    const Vec3 before = node().position();
    node().setPosition(before + Vec3(pointer.moved, 0));
    // A step that would leave the box is undone as a whole, so the card stays at its last place
    // inside it.
    if (Mode == DragMode::Coath && !insideCoachBox(node().position())) node().setPosition(before);
}

void DragHdrl::onEndDrag(const Pointer&) {
    if (!isRunning() || !active) return;
    // Measured before the card is put back, since afterwards its distance would be that of the
    // starting place.
    const bool onTarget = Target && glm::distance(node().position(), Target->position()) <= kDropReach;
    node().setPosition(StartPosition);
    if (onTarget && Mode == DragMode::ChangePlayer) {
        // EndDrag redraws the bench and so destroys the card being dragged, this handler with it.
        // Nothing after the call may use the component.
        if (const Ref<PreMatch_ChangePlayer> swap = Connector::ins->mainMenu->preMathPlayer->preMatch_ChangePlayer)
            swap->EndDrag(ID);
    }
}

void DragHnadler::onBeginDrag(const Pointer&) {
    StartPosition = node().position();
    startParent = node().parent();
    itemBeginDraged = node();
}

void DragHnadler::onDrag(const Pointer& pointer) {
    // Follows the pointer's own position and keeps the depth, where DragHdrl adds up the pointer's
    // movements.
    node().setPosition({pointer.position, node().position().z});
}

void DragHnadler::onEndDrag(const Pointer&) {
    node().setPosition(StartPosition);
    itemBeginDraged = {};
}

void PreMatch_ChangePlayer::bind(Binder& b) {
    b.field("HomePlayer", HomePlayer);
    b.field("AwayPlayer", AwayPlayer);
    b.field("bench", bench_);
    b.field("noBench", noBench_);
    b.field("Abity", abilities_);
    b.field("techniques", techniques_);
    b.field("tint", tint_);
    b.field("post", posts_);
}

void PreMatch_ChangePlayer::init(const player& p1, bool ismyteam) {
    // For a bench player Index falls back to court place 0, but tappedId_ still names him, so draw
    // leaves his card off the bench.
    const int place = FindIndex(p1.id, ismyteam);
    // A bench card has no court place to compare.
    Index = place < arange::kSize ? place : 0;
    tappedId_ = p1.id;
    Connector::ins->mainMenu->preMathPlayer->preMatch_ChangePlayer = this;
    setActive(true);
    draw();
}

// Searches from the end, so the last of several equal ids wins. An unknown id also gives 0, which
// callers cannot tell from the first place. The signed size lets an empty list skip the loop.
int PreMatch_ChangePlayer::FindIndex(std::string_view xx, bool ismyteam) {
    const PlayerList& cards = cardsOf(ismyteam);
    for (auto place = std::ssize(cards) - 1; place >= 0; --place)
        if (cards[place]->id == xx) return static_cast<int>(place);
    return 0;
}

void PreMatch_ChangePlayer::EndDrag(int x) {
    // x counts bench cards, not places in the team list, and draw leaves some players out. If the
    // first bench player is left out and the second is not, x = 0 stands for the second one's
    // place.
    if (x < 0 || x >= std::ssize(benchPlaces_)) return;
    const int benchPlace = benchPlaces_[x];
    PlayerList& own = cardsOf(preMatch().HometeamIsMy);
    std::swap(own.at(Index), own.at(benchPlace));
    // The player who leaves the court takes the bench place of the one who came on.
    if (own.at(benchPlace)->id == tappedId_) tappedId_.clear();
    // The screen shows a copy of the national squad's list and reads it again, so the squad swaps too.
    if (preMatch().matchType == MatchType::National) {
        PlayerList& squad = Connector::ins->mainMenu->root_Tour->runningNational()->MyTeamData.players;
        std::swap(squad.at(Index), squad.at(benchPlace));
    }
    // The lists have to be swapped by now, because the redraw below reads the new order from them.
    preMatch().preMatch_Player->init();
    draw();
}

void PreMatch_ChangePlayer::draw() {
    using Kind = Card_Player::PlayerCardType;
    BackBtn& back = *Connector::ins->mainMenu->topMenu->backBtn;
    back.ChegeStatus(BackBtn::BackType::PreMathPlayers);
    back.Lock(false);
    tint_->color = preMatch().tint();

    const PlayerList &own = cardsOf(preMatch().HometeamIsMy), &other = cardsOf(!preMatch().HometeamIsMy);
    HomePlayer->Init(own.at(Index), Kind::None, false);
    AwayPlayer->Init(other.at(Index), Kind::None, false);
    DrawCenter(*own.at(Index), *other.at(Index));

    bench_->destroyChildren();
    benchPlaces_.clear();
    for (int place = arange::kSize; place < std::ssize(own); ++place) {
        // Players whose post is L are offered only for place 5; that place is offered the rest of
        // the bench too.
        if (own[place]->id == tappedId_ || (own[place]->post == PlayerPost::L && Index != kLiberoPlace)) continue;
        const Ref<Card_Player> card = instantiate<Card_Player>("Card_Player", *bench_);
        card->Init(own[place], Kind::StoryArange, false);
        // The size is read before the place is appended, so the first card gets 0 and its ID
        // points at its own entry.
        card->node().add<DragHdrl>().init(static_cast<int>(benchPlaces_.size()), DragHdrl::DragMode::ChangePlayer,
                                          HomePlayer->node());
        benchPlaces_.push_back(place);
    }
    noBench_->setActive(benchPlaces_.empty());
}

void PreMatch_ChangePlayer::DrawCenter(const player& own, const player& other) {
    // Index is a place on court, so it also picks the position name: place 5 gives the sixth one.
    for (const auto& post : posts_) post->setText(kPositionNames.at(Index));
    for (int row = 0; const auto ability : kAbilities) {
        const Ref<Node> line = abilities_->child(row++);
        line->find("L")->get<Label>()->setNumber(own.*ability);
        line->find("R")->get<Label>()->setNumber(other.*ability);
    }
    techniques_->destroyChildren();
    for (const PlayerSkill& skill : own.MySkill) {
        instantiate<PlayerSkillShow>("matchsetup/TechniqueIcon", *techniques_)
            ->Show(skill, false, own.level, own.IsFreeTech(skill.GetSkillTeamState()));
    }
}

}  // namespace pertasa
