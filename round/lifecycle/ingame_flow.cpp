/*
 * Drives a round from level build to hand-over with coroutines. Initialize builds the level and
 * then starts FlowSteps, which runs tutorial, intro, play, settling and outro in order, each stage
 * awaited before the next. The dispatcher's handlers run alongside it and steer it through shared
 * state: the playing, paused and finished flags and the trickling system's Active flag. The pause
 * routine is separate and acts on the menu's answer itself.
 */
#include "round/lifecycle/ingame_flow.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/lifecycle/ingame_root.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/config/balance_data_generators.h"
#include "round/lifecycle/round_level_builder.h"
#include "round/pause/show_pause_menu_async_command.h"
#include "round/specials/boosts/boost_spawn_timings.h"
#include "round/support/board_accessor.h"
#include "shell/audio/audio_manager.h"

namespace {
// Registers the type during static initialisation, before any code asks for it by way of
// BoardTypes; the variable exists just for that side effect.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<IngameFlow>(), true);

std::shared_ptr<engine::WaitForSeconds> OneSecond() { return std::make_shared<engine::WaitForSeconds>(1.f); }
}  // namespace

void IngameFlow::InjectApplicationServices(Injection::Injector& injector) {
  // Plain pointers are kept here, so the injector's factory and runner must outlive the flow.
  _commandFactory = injector.GetInstance<CommandFactory>().get();
  _coroutineRunner = injector.GetInstance<Foundation::CoroutineRunner>().get();
  if (_tutorialSequence && injector.HasOwnBinding(typeid(IFunnelTracking)))
    _tutorialSequence->SetFunnelTracking(injector.GetInstance<IFunnelTracking>());
}

// Null when there is no time system or it is of another type; callers treat that as a round
// without a countdown.
TimeBasedObjectiveFeature* IngameFlow::Countdown() const { return dynamic_cast<TimeBasedObjectiveFeature*>(_timeSystem); }
TimerView* IngameFlow::Timer() const { return _timerView; }

engine::RoutinePtr IngameFlow::Initialize() { return InitializeSteps().Share(); }

engine::Coroutine IngameFlow::InitializeSteps() {
  // Paused (the flow's starting state) until play begins.
  co_yield DoInitialize();
  // Not awaited, so Initialize ends when the level is built and not when the round is over.
  CoroutineExtensions::StartCoroutine(HandleFlow());
}

engine::RoutinePtr IngameFlow::DoInitialize() {
  _ingameRoot = SceneRoot::GetInstance<IngameRoot>();
  std::shared_ptr<Level> level;
  // Balance data and mode go into the score system before the level is built. Without balance data
  // the default generator and Normal mode stand in, and _config may be null in that branch.
  if (_config && _config->BalanceData) {
    _scoreSystem->GenerateBalanceData(*_config->BalanceData);
    _scoreSystem->Configure(true, _config->MetagameConfiguration ? _config->MetagameConfiguration->Mode() : GameMode::Normal);
    level = RoundLevelBuilder::BuildLevel(*_config);
  } else {
    engine::Log::Error("Unable to find LevelConfiguration model. Fallback to basic game mode.");
    DefaultBalanceDataGenerator fallback;
    _scoreSystem->GenerateBalanceData(fallback);
    _scoreSystem->Configure(true, GameMode::Normal);
    level = RoundLevelBuilder::BuildFallbackLevel(_config);
  }
  return _core->InitLevel(level, -1);
}

engine::RoutinePtr IngameFlow::HandleFlow() { return FlowSteps().Share(); }

engine::Coroutine IngameFlow::FlowSteps() {
  if (_pauseMenuView) _pauseMenuView->SetInteractable(false);
  _core->StartLevel();
  SetGameHasFinished(false);
  engine::RoutinePtr tutorial = _tutorialSequence ? _tutorialSequence->Run() : nullptr;
  co_yield tutorial;  // a round without the lesson waits one frame here

  co_yield _introSequence->Run();

  SetPauseMode(false);
  // Must come before the wait: without a timer, keepWaiting would otherwise find the round neither
  // playing nor paused and end it at once.
  SetPlaying(true);
  co_yield std::make_shared<WaitForGameFinished>(*this, Countdown());

  SetPlaying(false);
  // Lets the board settle before the finish is announced. A freeze from OnFreezeGame clears Active
  // and so prolongs this wait until it is lifted; a missing trickle or move system does not hold
  // it up.
  co_yield std::make_shared<engine::WaitUntil>(
      [this] { return (!_trickle || _trickle->Active) && !(_moveSystem && _moveSystem->HasMovingEntities()); });

  // Raised before the flag is set. Once the flag is set, timer updates and freeze requests are
  // ignored.
  _events->GameHasFinished();
  SetGameHasFinished(true);
  co_yield _outroSequence->Run();

  co_yield OneSecond();
  LoadMainMenuWithScoreScreen();
}

bool IngameFlow::WaitForGameFinished::keepWaiting() {
  // With an available timer the remaining time alone decides, so clearing the playing flag in
  // OnLevelWon does not end a timed round. Without one it does, unless the round is paused.
  if (countdown_ && countdown_->IsTimerAvailable()) return countdown_->Time().IsTimeLeft();
  return flow_->Playing() || flow_->Paused();
}

void IngameFlow::Cleanup() { _ingameRoot = {}; }

// ---- the dispatcher's handlers ---------------------------------------------------------

void IngameFlow::OnPostInit() {
  Injector::Get<BoostSpawnTimings>()->Initialize();  // first: the other set-up steps read the table
  if (_round) _round->StartRound();
  if (auto* timer = Timer(); timer && Countdown()) timer->Init(Countdown()->IsTimerAvailable(), Countdown()->Time());
}

void IngameFlow::OnPostGameUpdate() {
  if (GameHasFinished() || !Countdown()) return;
  // Each game update passes the precise time, while OnUpdateGameTime passes the value in seconds
  // for the rounded display.
  if (auto* timer = Timer()) timer->UpdateTimePrecise(Countdown()->Time().CountdownAndBonusTimePrecise());
}

void IngameFlow::OnUpdateGameTime(const IngameTimeInfo& time) {
  if (GameHasFinished()) return;
  if (auto* timer = Timer()) timer->UpdateTimeRounded(time.CountdownAndBonusTimeInSeconds());
}

void IngameFlow::OnGamePauseStateChanged(bool paused) {
  if (auto* timer = Timer()) timer->GamePaused(paused);
}

void IngameFlow::OnEntityArrived(const std::shared_ptr<Entity>& /*e*/) {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::GemCollide);
}

void IngameFlow::OnFreezeGame(bool freezeTrickling) {
  if (GameHasFinished()) return;
  // Trickling and the spawners are switched together, and a freeze of true means Active false.
  if (_trickle) _trickle->Active = !freezeTrickling;
  BoardAccessor::SetSpawnerActive(_grid.get(), !freezeTrickling);
}

void IngameFlow::OnLevelInitialized() {
  if (_colorAssignment) _colorAssignment->OnLevelInitialized();
}

void IngameFlow::OnDiamondDissolved(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) {
  if (_colorAssignment) _colorAssignment->OnDiamondDissolved();
}

bool IngameFlow::OnLevelWon() {
  SetPlaying(false);
  return true;
}

void IngameFlow::OnPauseButtonClicked() { CoroutineExtensions::StartCoroutine(PauseSteps().Share()); }

// ---- the pause routine -----------------------------------------------------------------

engine::Coroutine IngameFlow::PauseSteps() {
  SetPauseMode(true);
  if (!_commandFactory) {
    // No menu can be opened without the factory, so the pause is undone; otherwise the round would
    // stay paused.
    SetPauseMode(false);
    co_return;
  }
  auto show = _commandFactory->Get<ShowPauseMenuAsyncCommand>();
  const GameMode mode =
      _config && _config->MetagameConfiguration ? _config->MetagameConfiguration->Mode() : GameMode::Normal;
  co_yield show->ExecuteAsync(mode);
  // Valid only after the command has finished, hence read after the yield. The pause is then
  // lifted for every answer, before it is acted on.
  const PauseMenuRoot::Result result = show->PauseResult;
  SetPauseMode(false);
  co_yield HandlePauseResult(result);
}

engine::RoutinePtr IngameFlow::HandlePauseResult(PauseMenuRoot::Result result) {
  // Checked outside the coroutine, so an unsupported value throws at the call and not when the
  // routine first runs.
  if (result != PauseMenuRoot::Result::Resume && result != PauseMenuRoot::Result::Restart &&
      result != PauseMenuRoot::Result::Exit)
    throw engine::ArgumentOutOfRangeException("pauseResult", "Result unsupported");
  return ResultSteps(result).Share();
}

engine::Coroutine IngameFlow::ResultSteps(PauseMenuRoot::Result result) {
  switch (result) {
    case PauseMenuRoot::Result::Resume:
      co_return;
    case PauseMenuRoot::Result::Exit:
      _events->GameQuit();
      co_yield ExitToMainMenu();
      co_return;
    case PauseMenuRoot::Result::Restart: {
      _events->GameRestarted();
      // Restarts with the configuration the root holds, or null without a root. PauseSteps has
      // already checked the factory; a direct caller must have it injected.
      auto configuration = _ingameRoot ? _ingameRoot->ConfigurationModel() : nullptr;
      auto restart = _commandFactory->Get<RestartIngameAsyncCommand>();
      co_yield restart->ExecuteAsync(configuration);
      co_return;
    }
    default:
      co_return;
  }
}
