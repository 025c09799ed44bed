#pragma once
// The home screen (scene "NewHome"): a paged screen whose single page hosts the dashboard.
// Its first show runs the main-menu popup queue and then, when asked, the tournaments
// screen; while it is up every new synchronisation with the game server offers the queue
// once; the back key asks whether to leave the game.
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/date_time.h"
#include "foundation/injection/injector.h"
#include "shell/hud/new_home_button.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/tracking.h"
#include "shell/paging/paged_scene_root.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/settings/game_features.h"
#include "shell/types/tournament_mode.h"

class NewHomeRoot final : public PagedSceneRoot {
  GAME_SCENE_ROOT(NewHomeRoot)
 public:
  NewHomeButtonSettings _buttonSettings;
  std::vector<engine::Ref<engine::GameObject>> _navigationButtons;

  void Configure(bool openTournaments);
  // Opens the tournaments screen on top; the routine ends when it is closed.
  std::shared_ptr<engine::RoutineHandle> ShowTournament(std::optional<TournamentMode> tournamentMode);
  void GoToMissions();
  void OnCheatPressed() {}
  void Refresh();
  void SetupButtons();
  void LocalizeButtons();
  void OnLanguageChanged();

  engine::RoutinePtr LoadScenes() override;
  void OnSnappedToPage(int page) override;
  void OnSlidePage(float pageSlide) override;
  void OnGotoButtonPressed(int page) override;
  void OnBackButton() override;
  engine::RoutinePtr CustomTransition(SceneTransition from, SceneTransition to) override;
  void AfterTransition(SceneTransition from, SceneTransition to) override;
  void Update() override;
  bool updateWasIdle() const override { return PagedSceneRoot::updateWasIdle() && !synced_; }

  bool canUpdateNotifications() const { return _canUpdateNotifications; }
  bool showOnce() const { return _showOnce; }
  int missionsPage() const { return _missionsPage; }
  // The synchronisation time for which the queue was last offered (none: the smallest).
  static std::optional<engine::SystemTime> LastSynchronizationDateTime();
  static void ResetLastSynchronizationDateTime();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    PagedSceneRoot::VisitReferences(visit);
    visit("_navigationButtons", _navigationButtons);
  }

 private:
  void UpdateTime();
  void TrackOpenMissions();
  static engine::Coroutine ShowBody(engine::Ref<NewHomeRoot> self, SceneTransition from, SceneTransition to);

  std::optional<NewHomeButtonSettings> _activeButtonSettings;
  bool _canUpdateNotifications = false;
  bool synced_ = true;  // the latest Update showed a newer synchronization
  int _missionsPage = -1;
  bool _openTournaments = false;
  bool _showOnce = false;

  std::shared_ptr<IPendingNotifications> PendingNotifications;
  std::shared_ptr<GameSynchronizationTracker> GameSynchronizationTracker_;
  std::shared_ptr<GameFeatures> _gameFeatures;
  Injection::Injector* _injector = nullptr;
  std::shared_ptr<ITracking> _tracking;
  GAME_INJECT(PagedSceneRoot, PendingNotifications, GameSynchronizationTracker_, _gameFeatures, _injector, _tracking)
};

GAME_TYPE_NAME(NewHomeRoot, "NewHomeRoot")
