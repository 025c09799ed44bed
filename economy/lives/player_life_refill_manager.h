#pragma once
// One life every 483 seconds up to 5, checked once a second of game time on the shared
// runner. A refill moves the next-life time on from its old value, so time away counts in
// full. Each refill is confirmed with the server; a missing timer is started and the
// player resynchronised. The "lives refilled" notification follows the next-life time.
#include <chrono>
#include <memory>
#include <optional>

#include "economy/commands/shop_constants.h"
#include "economy/experience/main_player_consts.h"
#include "engine/core/coroutine.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/local_notifications.h"

class PlayerLifeRefillManager final : public LifeRefillManager, public Injection::Injectable {
 public:
  static constexpr std::int32_t SecondsUntilNewLifeTotal = QmConfiguration::Menu::Shop::SecondsUntilNewLifeTotal;
  static constexpr std::int32_t MaxLivesForRegeneration = QmConfiguration::MainPlayerConsts::MaxLivesForRegeneration;
  static constexpr float CheckIntervalSeconds = 1.0f;

  ~PlayerLifeRefillManager() override;

  // Listens to the player's next-life time and starts the loop.
  void Initialize() override;
  // Stops the loop; the listener stays on the player.
  void Reset() override;
  // When the lives will be full again; none when they are or no life is on its way.
  std::optional<engine::DateTime> GetTimeTillFullRefill();
  void OnDateTimeOfNewLifeChanged(std::optional<IMainPlayer::UtcTime> nextLife);

 private:
  engine::Coroutine RefillLoop();
  // One check of the loop.
  void Check();

  std::shared_ptr<engine::RoutineHandle> _routine;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool listening_ = false;

  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<LocalNotifications> _localNotifications;
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _mainPlayer, _localNotifications, _commandFactory)
};

GAME_TYPE_NAME(PlayerLifeRefillManager, "PlayerLifeRefillManager")
