#pragma once

#include <functional>
#include <string>

#include "engine/core/prize_tables.h"
#include "engine/scene/node.h"
#include "game/frame/window_turns.h"
#include "game/match/match_types.h"
#include "game/records/player.h"

namespace pertasa {

class AudioSource;
class Bag_Reward_System;
class Ball;
class CameraControll;
class Canvas_GamePlay;
class ExtrnalBall;
class GamePlayCtrl;
class Label;
class LegendryRoad;
class Loading;
class MainMenu;
class ScoreBoard;
class ShopMenu;
class Slider;
class SoundCtrl;
class SoundObject;
class TherapyCTRL;
class TrainMsg;

/// The hub: it starts the game, switches between the login panel, the menu and the match, and knows where the main
/// screens and the objects of the running match are.
class Connector : public Component {
public:
    static inline Ref<Connector> ins;

    /// The wins that the coach accompanies.
    int OnboaringMacthcount = prizes::kLessonWins;
    bool InMatch = false;

    Ref<Node> SplashCanvas, SplashImage;
    Ref<SoundObject> soundObject;

    /// These are found or made during the start-up.
    Ref<Node> PublicRoot, MenuRoot, LoginRoot;
    /// From the first match on this is the match's own root, below the scene's.
    Ref<Node> GamePlayRoot;
    Ref<SoundCtrl> BackMusic;
    Ref<Loading> loading;
    Ref<TrainMsg> trainMsg;
    Ref<MainMenu> mainMenu;
    Ref<ShopMenu> shopMenu;
    Ref<TherapyCTRL> therapyCTRL;
    Ref<Bag_Reward_System> bag_Reward_System;
    Ref<pertasa::LegendryRoad> LegendryRoad;
    /// The windows that open by themselves wait here for the screen to be free.
    WindowTurns windowTurns;

    /// These two are made at the first match and kept; the match's loading sets the others.
    Ref<GamePlayCtrl> gamePlayCtrl;
    Ref<Canvas_GamePlay> canvas_GamePlay;
    Ref<Node> Arena;
    Ref<CameraControll> CameraCtrl;
    Ref<Ball> ball;
    Ref<ExtrnalBall> ExBall;
    Ref<ScoreBoard> scoreBoard;

    void bind(Binder& b) override;

    /// Shows the splash, loads the menu's scene if `Create` is set, and goes on to the login or the profile load.
    void StartLunchGame(bool Create);
    /// Starts the menus once the profile has arrived.
    void ActiveMainMenu();
    void GoMenu();
    void GoLogin();
    /// Leaves the match for the menu, without preparing the main screen as GoMenu does.
    void BackToMain();
    /// Switches the match's root on, and calls back once the match screen and the controller exist.
    void AsyncGo_Gmeplay(const std::function<void(bool)>& callback);
    void HideMenuRoot() { MenuRoot->setActive(false); }

    /// Whether the onboarding is over, which unlocks the menus.
    bool IsEndToturial() const;
    /// The points that win a set or a one-game match.
    int GetMachPoint(MatchType typ) const;
    MatchWinStatus GetMatchWinStatus(MatchType type) const;

    /// Shows the icon of the next pack that the user has not bought.
    void DrawOfferIco();
    /// Reveals the superstars among these cards, one after another.
    void ShowNewPlayersVisual(PlayerList playerS);
    /// One reveal has ended.
    void WatchedNewPlayerVisual();
    void PlaySound(const std::string& s);
    /// Every model's materials take again the pictures of their names, as they are now.
    void ReconnectShaders();
    /// For developers: replaces the user's team by a built-in one.
    void ChengeTeam(const std::string& teamId);

private:
    void onCreate() override { ins = this; }
    void onStart() override;
    void update() override;

    Routine StartForCreateAcount(bool Create);
    Routine loadMenuScene();
    Routine makeStandingWindows();
    void findRoots();
    void findMenus();
    void showMenuRoot(bool login);
    void showProgress(int percent);
    void showSplash(bool on);
    void prepareMenus();
    void showOffers();
    /// Opens the window by its turn, and waits while this part of the home view shows.
    template <class Part>
    void openInTurn(const Ref<Part>& part, void (Part::*open)());
    void InitMainMenuPacksIco();
    void PlayNextVisualCard();

    Ref<Label> CCC, toolTips;
    Ref<Slider> progressBar_;
    Ref<AudioSource> jingle_;
    bool menuSceneLoaded_ = false;
    float menuSceneProgress_ = 0;
    PlayerList playerSCache;
    std::size_t WatchedPlayerList = 0;
};

}  // namespace pertasa
