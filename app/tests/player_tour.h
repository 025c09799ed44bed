#pragma once
// The scripted tour of the real game: the application object with its real bindings on a
// fresh data root, every host on loopback, frames stepped with injected time and the game
// driven only through window input (clicks at the centres of widgets found by name, keys).
// After every step it checks what a player would see (CheckScreen) and, with GAME_SHOTS_DIR
// set, writes the step's screenshot there. The route itself is data: player_route.cpp.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tests/start_up_fixture.h"
#include "engine/core/vector2.h"
#include "engine/input/input_injector.h"
#include "engine/input/key_code.h"
#include "engine/render/renderer.h"

class PlayerTour;

struct TourStep {
  std::string name;
  // What the player does, through the window's input only.
  std::function<void(PlayerTour&)> act;
  // The scene on top once the step is done ("" when the game has quit).
  std::string screen;
  // After this step the menus' counters have caught up: the HUD equals the player model.
  bool caughtUp = false;
};

// The route of a new player: launch to quit; and of the same player launching again.
std::vector<TourStep> NewPlayerRoute();
std::vector<TourStep> ReturningPlayerRoute();
// The same player online later (player_route.cpp's last part): the game server's account
// of the player is at level 13, the social network holds a dozen friends and three requests.
std::vector<TourStep> OnlinePlayerRoute();
std::vector<TourStep> OnlinePlayerAgainRoute();

class PlayerTour {
 public:
  // The shots are named "<step>-<orientation>.png".
  PlayerTour(engine::TestWorld& world, std::string orientation);

  // Runs the steps in order, checking after each; stops at the first step that fails.
  void Run(const std::vector<TourStep>& steps);

  // ---- what steps do ---------------------------------------------------------------
  // Frames of injected time.
  void Wait(double seconds);
  // Frames until the scene is loaded and on top (fails the step after maxSeconds).
  void WaitFor(const std::string& scene, double maxSeconds = 30);
  // A click at the centre of the active, interactable button of that name (the topmost
  // scene's first); fails the step naming the buttons there are when there is none.
  // With a scene: only that scene's button (the ad simulation's, kept in "DontDestroyOnLoad").
  void Click(const std::string& name, const std::string& scene = "");
  // Turns the mouse wheel over the scroll view holding that object until it is in view.
  void ScrollTo(const std::string& name);
  void Key(engine::KeyCode key);
  // Clicks one after another, a few frames apart, as a hurried player does.
  void ClickQuickly(const std::vector<std::string>& names);
  // The window's close button.
  void CloseWindow();
  // Taps the gem of the lesson's highlighted cell, once the tutorial asks for it.
  void TapTutorialLesson(int lesson);
  // Taps real groups of the board until the round's time is up and it has left the board.
  void PlayRoundToTheEnd();
  // Closes whatever comes before the scene (level-up and feature screens after a round) by
  // their close buttons, checking and shooting each on the way.
  void CloseUntil(const std::string& scene);
  // A few taps on real groups.
  void TapGroups(int taps);
  // A drag across the middle of the screen by that share of its width (negative: to the left).
  void Swipe(float widthShare);

  const std::string& step() const { return step_; }

 private:
  void CheckScreen(const TourStep& step);
  void CheckHud(bool caughtUp);
  void CheckNavigationBar(const std::string& top);
  void CheckLabels();
  void CheckLog();
  void Shot(const std::string& name);
  std::string TopScene() const;
  bool TapGroup();

  engine::TestWorld& world_;
  engine::InputInjector input_;
  engine::Renderer renderer_{1};
  std::string orientation_;
  std::string step_;
  std::set<std::string> keys_;  // the keys whose text differs from them
  std::size_t logSeen_ = 0;
};
