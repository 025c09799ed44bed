#pragma once
// Three free boosts of a kind when a level-up opens that boost kind (the empowered kind
// while its live event runs), pending in memory until the main menu's popup queue hands
// them over. Pending boosts are not stored: quitting before the menu loses them.
#include <map>
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/settings/game_features.h"
#include "shell/types/reward_type.h"

class IFreeBoostsGrantingService {
 public:
  virtual ~IFreeBoostsGrantingService() = default;
  virtual bool FreeBoostsAvailable() const = 0;
  virtual const std::map<RewardType, int>& FreeBoosts() const = 0;
  virtual void Initialize() = 0;
  // The routine that hands the pending boosts over; the caller runs it.
  virtual engine::RoutinePtr GrantFreeBoosts() = 0;
};

class FreeBoostsGrantingService : public IFreeBoostsGrantingService, public Injection::Injectable {
 public:
  static constexpr int BoostsPerUnlock = 3;

  bool FreeBoostsAvailable() const override { return !freeBoosts_.empty(); }
  const std::map<RewardType, int>& FreeBoosts() const override { return freeBoosts_; }
  void Initialize() override;
  engine::RoutinePtr GrantFreeBoosts() override;

  void OnLevelUp(std::int32_t level);

 private:
  std::map<RewardType, int> freeBoosts_;

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  GAME_INJECT(Injection::Injectable, _commandFactory, _gameFeatures, _mainPlayer, _regularEventsModel)
};

GAME_TYPE_NAME(IFreeBoostsGrantingService, "IFreeBoostsGrantingService")
