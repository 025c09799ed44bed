#pragma once
#include <string>
// The home screen's dashboard (scene "Home"): the experience bar, the running live event
// with its countdown, one status line per tournament with the player's standing and an
// arrow, and the (hidden) wheel button. Hosted as the home screen's page; its labels are
// repainted after every completed synchronisation with the game server.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "foundation/signals/callback.h"
#include "shell/hud/experience_view.h"
#include "shell/hud/notification_views.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/services/game_synchronization_tracker.h"
#include "shell/settings/game_features.h"
#include "shell/types/tournament_mode.h"
#include "shell/widgets/countdown_timers.h"

class HomeRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(HomeRoot)
 public:
  static constexpr int GlobalTournamentUnlockLevel = 15;
  static constexpr int TeamBattleUnlockLevel = 10;

  std::shared_ptr<const engine::Sprite> _arrowUp, _arrowDown;
  engine::Ref<ExperienceView> _experienceView;
  engine::Ref<engine::Button> _buttonEvent, _buttonWeekly, _buttonGT, _buttonTeamBattle, _buttonWheel;
  engine::Ref<engine::Label> _labelEventTitle;
  engine::Ref<CountdownTimerNew> _eventTimer;
  std::vector<EventTypeDataMapping> _eventTypeDataMappings;
  engine::Ref<engine::Label> _labelWeeklyTitle, _labelWeeklyRank, _labelWeeklyReport;
  engine::Ref<engine::Image> _imageWeeklyArrow;
  engine::Ref<engine::Label> _labelGTTitle, _labelGTRank, _labelGTReport;
  engine::Ref<engine::Image> _imageGTArrow;
  engine::Ref<engine::Label> _labelTeamBattleTitle, _labelTeamBattleRank, _labelTeamBattleReport;
  engine::Ref<engine::Image> _imageTeamBattleArrow;
  engine::Ref<SpinsNotificationView> SpinAmountWheels;

  void Configure();
  void ShowTournament(std::optional<TournamentMode> tournamentMode);
  void UpdateReportLabels();
  void OnBeSync(engine::SystemTime time);

  // The three tournament titles share one size: the largest at which each fits its box.
  void MatchTitleSizes();

  void LateUpdate() override;
  bool lateUpdateWasIdle() const override { return !titlesMatched_; }
  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void UpdateEventButton();
  void UpdateWeekly();
  void UpdateGlobalTournament();
  void UpdateTeamBattle();
  void OnEventPressed();
  void OnWeeklyPressed() { ShowTournament(TournamentMode::Weekly); }
  void OnGtPressed() { ShowTournament(TournamentMode::GlobalTournament); }
  void OnTeamBattlePressed() { ShowTournament(TournamentMode::TeamBattle); }
  void OnSpinningWheelPressed();
  static engine::Coroutine SpinningWheel(engine::Ref<HomeRoot> self);

  std::unique_ptr<Callback<engine::SystemTime>> _syncListener;
  std::string _matchedTitles;  // the titles (and box width) the shared size was found for
  bool titlesMatched_ = true;
  int _titleMaxSize = 0;

  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<WeeklyTournamentModel> _weeklyModel;
  std::shared_ptr<GlobalTournamentModel> _gtModel;
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<IRegularEventsModel> _eventsModel;
  CommandFactory* _commandFactory = nullptr;
  Injection::Injector* _injector = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<GameSynchronizationTracker> _beSync;
  GAME_INJECT(ModalSceneRoot, _facebookManager, _weeklyModel, _gtModel, _tbModel, _eventsModel, _commandFactory,
              _injector, _coroutineRunner, _gameFeatures, _beSync)
};

GAME_TYPE_NAME(HomeRoot, "HomeRoot")
