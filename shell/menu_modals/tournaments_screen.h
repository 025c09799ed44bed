#pragma once
// The tournament overview as the shell sees it. Tournaments builds the screen and binds
// its opening under TournamentsScreen (on its own it shows nothing); the navigation bar
// finds the shown overview by its registered type name and reads its mode through
// ITournamentOverview, which the real root implements.
#include <optional>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/types/tournament_mode.h"

class ITournamentOverview {
 public:
  static constexpr const char* RootTypeName = "AllTournamentsRoot";

  virtual ~ITournamentOverview() = default;
  virtual TournamentMode CurrentTournamentMode() const = 0;

  // The registered overview root, or none.
  static engine::Ref<ModalSceneRoot> FindRoot();
  static ITournamentOverview* Find();
};

class TournamentsScreen {
 public:
  virtual ~TournamentsScreen() = default;
  // Ends when the screen was closed; null when nothing is shown.
  virtual engine::RoutinePtr Show(std::optional<TournamentMode> /*tournamentMode*/) { return nullptr; }
};

GAME_TYPE_NAME(TournamentsScreen, "TournamentsScreen")
