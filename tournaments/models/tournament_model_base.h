#pragma once
// What the three tournament models share: the injected services, the guarded and delayed
// refresh from the game server, the end-of-tournament watcher, the end-soon notification
// and the completion of the opponents' social-network records. `Interface` is the
// shell's class of the mode, under which the model is bound.
#include <memory>
#include <vector>

#include "economy/backend/backend.h"
#include "engine/core/routine.h"
#include "engine/core/yield_instruction.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

template <class Interface>
class TournamentModelBase : public Interface {
 public:
  static constexpr float EndOfTournamentCheckSeconds = 30.f;
  static constexpr float EndOfTournamentRefreshDelaySeconds = 1.f;
  // QmConfiguration.Menu.Tournaments: the end-soon notification fires this long before the end.
  static constexpr std::int64_t SecondsBeforeEoTLocalNotification = 18000;

  ~TournamentModelBase() override { *alive_ = false; }

  // Starts the end-of-tournament watcher; the concrete model loads its cache after it.
  void Initialize() override;
  bool MeetsMinimumLevel() const;
  bool MeetsFacebookRequirement() const;
  bool MeetsMinimumRequirements() const override { return MeetsMinimumLevel() && MeetsFacebookRequirement(); }
  // No refresh runs, the social requirement is met and the device is online.
  bool CanRefreshFromBackend() const override;
  std::shared_ptr<engine::RoutineHandle> RefreshModelFromBackend(float delaySeconds,
                                                                 TimeoutBehaviourType timeout) override;
  // Completes the entries' social-network records one after the other, then signals.
  void LoadFacebookOpponentsData(std::vector<std::shared_ptr<Player>> players);
  // Cancels the mode's end-soon notification and schedules it again for the current end.
  void UpdateLocalNotifications();
  bool IsRefreshing() const { return _refreshModelCoroutine != nullptr; }

 protected:
  // Talks to the game server and merges the answer; ends normally on a server error too.
  virtual engine::RoutinePtr RefreshModelFromBackendEnumeratorInternal(TimeoutBehaviourType timeout) = 0;
  virtual void SaveCache() = 0;

  std::shared_ptr<Backend> _backend;
  std::shared_ptr<Foundation::CoroutineRunner> _coroutineRunner;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IFacebookManager> _facebookManager;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IPendingNotifications> _pendingNotifications;
  std::shared_ptr<LocalNotifications> _localNotifications;
  // Tells routines still on the runner that the model is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  static engine::Coroutine RefreshModelFromBackendEnumerator(TournamentModelBase* self, std::shared_ptr<bool> alive,
                                                             std::uint64_t generation, float delaySeconds,
                                                             TimeoutBehaviourType timeout);
  static engine::Coroutine CheckForEoT(TournamentModelBase* self, std::shared_ptr<bool> alive);
  static engine::Coroutine LoadFacebookOpponentsDataEnumerator(TournamentModelBase* self, std::shared_ptr<bool> alive,
                                                               std::vector<std::shared_ptr<Player>> players);

  std::shared_ptr<engine::RoutineHandle> _refreshModelCoroutine;
  std::uint64_t refreshGeneration_ = 0;
  // The watcher's one wait, reused for every pass.
  std::shared_ptr<engine::WaitForSeconds> _eotCheckWait;

  GAME_INJECT(Interface, _backend, _coroutineRunner, _mainPlayer, _facebookManager, _commandFactory, _gameFeatures,
              _pendingNotifications, _localNotifications)
};

extern template class TournamentModelBase<WeeklyTournamentModel>;
extern template class TournamentModelBase<GlobalTournamentModel>;
extern template class TournamentModelBase<TeamBattleModel>;
