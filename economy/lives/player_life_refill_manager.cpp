/*
 * Refills lives over time while the player is below the regeneration limit. A routine wakes at a
 * fixed interval and acts on the life count and the time of the next life; when that time changes,
 * the player's signal leads to the full-lives notification being rescheduled. The shared alive_
 * flag tells the listener and the routine that the manager is gone.
 */
#include "economy/lives/player_life_refill_manager.h"

#include "economy/commands/game_setup_update_command.h"
#include "economy/commands/get_lives_command.h"
#include "economy/player/lives_and_wheel_transactions.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/routines/coroutine_runner.h"

PlayerLifeRefillManager::~PlayerLifeRefillManager() {
  *alive_ = false;
  Reset();
}

void PlayerLifeRefillManager::Initialize() {
  if (!listening_) {
    listening_ = true;
    // The listener is not removed on destruction, so it holds its own copy of the flag and touches
    // the manager only while that is true.
    _mainPlayer->DateTimeOfNewLifeChangedSignal().AddListener(
        [this, alive = alive_](std::optional<IMainPlayer::UtcTime> next) {
          if (*alive) OnDateTimeOfNewLifeChanged(next);
        });
  }
  Reset();
  _routine = CoroutineRunner::StartRoutine(RefillLoop().Share());
}

void PlayerLifeRefillManager::Reset() {
  if (_routine) CoroutineRunner::StopRoutine(_routine);
  _routine.reset();
}

engine::Coroutine PlayerLifeRefillManager::RefillLoop() {
  auto alive = alive_;
  auto wait = std::make_shared<engine::WaitForSeconds>(CheckIntervalSeconds);
  while (*alive) {
    co_yield wait;
    // The manager may be destroyed during the wait, so the local copy of the flag is read again
    // before Check touches a member.
    if (!*alive) co_return;
    Check();
  }
}

void PlayerLifeRefillManager::Check() {
  IMainPlayer& player = *_mainPlayer;
  const std::int32_t lives = player.Lives().Amount();
  const std::optional<IMainPlayer::UtcTime> next = player.DateTimeOfNewLife();
  if (lives < MaxLivesForRegeneration) {
    // One check grants at most one life, and only once its time has passed.
    if (next && *next < UtcClock::ToSystem(UtcClock::Now())) {
      ZynDebug::Log("Lives refilling to: " + std::to_string(lives + 1));
      RefillOneLifeAndResetCooldownTransaction refill;
      player.ExecuteTransaction(refill);
      _commandFactory->Get<GetLivesCommand>()->ExecuteAsync(1);
    } else if (!next) {
      SetLifeRefillOriginalCooldownTransaction start;
      player.ExecuteTransaction(start);
      _commandFactory->Get<GameSetupUpdateCommand>()->ExecuteAsync(TimeoutBehaviourType::Wait);
    }
  } else if (next) {
    EmptyLifeRefillCooldownTransaction clear;
    player.ExecuteTransaction(clear);
  }
}

// Gives a point in time, not a duration: with a limit of 5 and 2 lives, the next life's time plus
// two full intervals.
std::optional<engine::DateTime> PlayerLifeRefillManager::GetTimeTillFullRefill() {
  const std::int32_t lives = _mainPlayer->Lives().Amount();
  auto next = _mainPlayer->DateTimeOfNewLife();
  if (lives >= MaxLivesForRegeneration || !next) return std::nullopt;
  return UtcClock::FromSystem(*next).AddSeconds(
      static_cast<double>(SecondsUntilNewLifeTotal) * (MaxLivesForRegeneration - 1 - lives));
}

void PlayerLifeRefillManager::OnDateTimeOfNewLifeChanged(std::optional<IMainPlayer::UtcTime> /*nextLife*/) {
  auto full = GetTimeTillFullRefill();
  // Cancelled first, so an earlier notification does not linger when lives are full or no time is
  // set.
  _localNotifications->Cancel(LocalNotifications::Type::LivesRefilled);
  // The notification scheduler takes a time point; the device shows it in local time.
  if (full) _localNotifications->Schedule(LocalNotifications::Type::LivesRefilled, UtcClock::ToSystem(*full));
}
