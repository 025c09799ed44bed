#pragma once
// The all-tournaments screen: an endless pager of the three tournament pages (page index
// = mode number), a shared play button and two arrows showing the neighbouring modes'
// icons. Pages load on the first snap to them; the mode last shown is remembered for the
// rest of the run.
#include <array>
#include <memory>
#include <optional>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/menu_modals/tournaments_screen.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/paging/paged_scene_root.h"
#include "tournaments/league/global_tournament_root.h"
#include "tournaments/overview/landscape_tournament_panel.h"
#include "tournaments/screens/tournament_scene_root.h"
#include "tournaments/team_battle/team_battle_root.h"

class AllTournamentsRoot final : public PagedSceneRoot, public ITournamentOverview {
  GAME_SCENE_ROOT(AllTournamentsRoot)
 public:
  static constexpr int WT_PAGE = 0;
  static constexpr int GT_PAGE = 1;
  static constexpr int TB_PAGE = 2;

  engine::Ref<engine::GameObject> navigationGroup;
  std::array<std::shared_ptr<const engine::Sprite>, 3> TournamentIcons;
  engine::Ref<engine::Image> NavLeftImage;
  engine::Ref<engine::Image> NavRightImage;
  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::Button> NavLeftButton;
  engine::Ref<engine::Button> NavRightButton;
  std::array<engine::Ref<TournamentSceneRoot>, 3> roots;
  // Landscape only: the panel beside the page, loaded into this slot.
  engine::Ref<engine::GameObject> _landscapePanelSlot;
  engine::Ref<LandscapeTournamentPanelRoot> landscapePanel;

  TournamentMode CurrentTournamentMode() const override { return _tournamentMode; }
  TournamentMode tournamentModeNav() const { return static_cast<TournamentMode>(_tournamentModeNav); }

  void Configure(std::optional<TournamentMode> mode);
  void OnPlayPressed();
  engine::Ref<TournamentSceneRoot> TournamentSceneRootForMode(TournamentMode mode) const;
  void UpdateButtons(TournamentMode mode);
  void OnSlidePage(float pageSlide) override;
  void OnSnappedToPage(int page) override;
  engine::RoutinePtr LoadScenes() override;
  void BeforeTransition(SceneTransition from, SceneTransition to) override;
  void AfterTransition(SceneTransition from, SceneTransition to) override;
  // Closes only while the screen accepts input.
  void OnBackButton() override;

  static std::optional<TournamentMode> LastActiveTournamentMode();
  static void ResetLastActiveTournamentMode();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    PagedSceneRoot::VisitReferences(visit);
    visit("navigationGroup", navigationGroup, false);
    visit("NavLeftImage", NavLeftImage, false);
    visit("NavRightImage", NavRightImage, false);
    visit("PlayButton", PlayButton, false);
    visit("NavLeftButton", NavLeftButton, false);
    visit("NavRightButton", NavRightButton, false);
    visit("_landscapePanelSlot", _landscapePanelSlot, false);
  }

 private:
  void LoadPage(int page);
  void StartPanelTransition(TournamentMode target);
  static engine::Coroutine LoadLandscapePanel(engine::Ref<AllTournamentsRoot> self);

  TournamentMode _tournamentMode = TournamentMode::Weekly;
  int _tournamentModeNav = 0;
  std::shared_ptr<Foundation::CoroutineRunner> _coroutineRunner;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<TournamentModelMapping> _tournamentModelMapping;
  std::shared_ptr<TournamentNavigation> _tournamentNavigation;
  GAME_INJECT(PagedSceneRoot, _coroutineRunner, _mainPlayer, _tournamentModelMapping, _tournamentNavigation)
};

// Opens the all-tournaments screen (bound under the shell's TournamentsScreen).
class GameTournamentsScreen final : public TournamentsScreen, public Injection::Injectable {
 public:
  engine::RoutinePtr Show(std::optional<TournamentMode> tournamentMode) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

void RegisterAllTournamentsScreen();

GAME_TYPE_NAME(AllTournamentsRoot, "AllTournamentsRoot")
GAME_TYPE_NAME(GameTournamentsScreen, "GameTournamentsScreen")
