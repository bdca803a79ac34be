#pragma once

#include <array>

#include "game/frame/badges.h"
#include "game/frame/closable.h"
#include "game/records/profile.h"
#include "game/server/account.h"

namespace pertasa {

class Card_Player;
class DirectBuyItems;
class Image;
class Label;
class Slider;

/// "66.7%", "50%", and "%" alone without a win.
std::string winRateText(int wins, int losses);

/// The panel that describes a club: the user's own, or another.
class Profile_inf : public Component {
public:
    void bind(Binder& b) override;
    /// The user's own club.
    void Init();
    void Init(const teamdata& team, const UlmoraUser& account, const UserMetaData& counters, const Json& cups);
    static void Chengename();

private:
    Ref<Image> ico, RateBack;
    Ref<Label> Name, Level, XP, Rate, WinCount, WinRate;
    /// By card type.
    Ref<Label> Commom, star, Legen;
    Ref<Label> VNLChampion, WCChampion, DayChampion, WeekChampion;
    Ref<Slider> XpBar;
    Ref<Card_Player> bestPlayer;
    Ref<Node> EditBtn;
};

/// The user's own club, with its logos, kits and balls.
class Profile : public Component {
public:
    Ref<TowStatusBtn> Inf, Logo, Kit, Ball;
    Ref<Profile_inf> information;

    void bind(Binder& b) override;
    void Init();
    /// Leaves for the shop's team packs.
    void GoPack();

private:
    void select(const TowStatusBtn& tab);

    Ref<DirectBuyItems> items_;
    Ref<Label> NickNAme;
};

/// The window that shows another user's club.
class OtherTeamProfile : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init(const teamdata& team, const UlmoraUser& account, const UserMetaData& counters, const Json& cups);
    void Close() override { destroyNode(); }

private:
    Ref<Profile_inf> information_;
};

/// One kind of cup, and how many of them the user has.
class CupIco : public Component {
public:
    void bind(Binder& b) override;
    /// A count of -1 leaves it blank, with a locked cup.
    void init(int t, int max, std::string_view n);

private:
    Ref<Label> nam, count;
    Ref<Image> picture, lock;
};

/// The cups of the story and of the head-to-head duels. It fills itself whenever it is shown.
class CupsHall : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    static int GetStoryModeCupsCount(int AllWin) { return AllWin / 6; }
    static int GetH2HCupsCount(int AllWin);
    void Close() override { destroyNode(); }

private:
    void onEnable() override;

    std::vector<Ref<CupIco>> AllCups;
};

}  // namespace pertasa
