#pragma once
// The screens of the meta features that the shell and the round open: shops, lives,
// missions, the wheel, the tournaments, the post-round notifications and the ad offer.
// The commands are made through the factory as everywhere; their work is the bound
// IMetaScreens, which the application provides (each routine ends when its screen is
// closed, or at once when it cannot open).
#include <memory>
#include <optional>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "shell/types/tournament_mode.h"
#include "shell/types/wheel_type.h"

class IMetaScreens {
 public:
  virtual ~IMetaScreens() = default;
  virtual engine::RoutinePtr ShowShopCoins() = 0;
  virtual engine::RoutinePtr ShowShopGold() = 0;
  virtual engine::RoutinePtr ShowGetLives() = 0;
  virtual engine::RoutinePtr ShowMissions() = 0;
  virtual engine::RoutinePtr ShowSpinningWheel(std::optional<WheelType> initialWheelType) = 0;
  virtual engine::RoutinePtr ShowTournaments(std::optional<TournamentMode> mode) = 0;
  // The level-up popup for that level with the feature it unlocks.
  virtual engine::RoutinePtr ShowLevelUp(int newLevel) = 0;
  // The score result of the last round when its statistics are pending, then clears them.
  virtual engine::RoutinePtr EndOfRoundNotification() = 0;
  // The double-experience video offer before a round, when it applies.
  virtual engine::RoutinePtr TryShowAdOffer() = 0;
};

// One command per screen; each is taken fresh from the factory for one use.
template <engine::RoutinePtr (IMetaScreens::*Open)()>
class MetaScreenCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync() { return StartCoroutine(Run()); }
  engine::RoutinePtr Run() { return screens ? (screens.get()->*Open)() : nullptr; }

 private:
  std::shared_ptr<IMetaScreens> screens;
  GAME_INJECT(BaseAsyncCommand, screens)
};

using ShowShopCoinsAsyncCommand = MetaScreenCommand<&IMetaScreens::ShowShopCoins>;
using ShowShopGoldAsyncCommand = MetaScreenCommand<&IMetaScreens::ShowShopGold>;
using ShowGetLivesAsyncCommand = MetaScreenCommand<&IMetaScreens::ShowGetLives>;
using ShowMissionsAsyncCommand = MetaScreenCommand<&IMetaScreens::ShowMissions>;
using EoRNotification = MetaScreenCommand<&IMetaScreens::EndOfRoundNotification>;
using TryShowAdOfferAsyncCommand = MetaScreenCommand<&IMetaScreens::TryShowAdOffer>;

class ShowSpinningWheelAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::optional<WheelType> initialWheelType = std::nullopt) {
    return StartCoroutine(screens ? screens->ShowSpinningWheel(initialWheelType) : nullptr);
  }

 private:
  std::shared_ptr<IMetaScreens> screens;
  GAME_INJECT(BaseAsyncCommand, screens)
};

class ShowAllTournamentsAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::optional<TournamentMode> mode = std::nullopt) {
    return StartCoroutine(screens ? screens->ShowTournaments(mode) : nullptr);
  }

 private:
  std::shared_ptr<IMetaScreens> screens;
  GAME_INJECT(BaseAsyncCommand, screens)
};

class ShowLevelUpAsyncCommand : public BaseAsyncCommand {
 public:
  engine::RoutinePtr Run(int newLevel) { return screens ? screens->ShowLevelUp(newLevel) : nullptr; }

 private:
  std::shared_ptr<IMetaScreens> screens;
  GAME_INJECT(BaseAsyncCommand, screens)
};

GAME_TYPE_NAME(IMetaScreens, "IMetaScreens")
GAME_TYPE_NAME(ShowShopCoinsAsyncCommand, "ShowShopCoinsAsyncCommand")
GAME_TYPE_NAME(ShowShopGoldAsyncCommand, "ShowShopGoldAsyncCommand")
GAME_TYPE_NAME(ShowGetLivesAsyncCommand, "ShowGetLivesAsyncCommand")
GAME_TYPE_NAME(ShowMissionsAsyncCommand, "ShowMissionsAsyncCommand")
GAME_TYPE_NAME(EoRNotification, "EoRNotification")
GAME_TYPE_NAME(TryShowAdOfferAsyncCommand, "TryShowAdOfferAsyncCommand")
GAME_TYPE_NAME(ShowSpinningWheelAsyncCommand, "ShowSpinningWheelAsyncCommand")
GAME_TYPE_NAME(ShowAllTournamentsAsyncCommand, "ShowAllTournamentsAsyncCommand")
GAME_TYPE_NAME(ShowLevelUpAsyncCommand, "ShowLevelUpAsyncCommand")
