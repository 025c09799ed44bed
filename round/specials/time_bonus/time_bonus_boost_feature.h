#pragma once
// The time bonus: a plain tap on its group plus 2 s of bonus time, with its trigger effect
// at the tapped gem (off once the game has finished); in fire mode the gems touching the
// group go off too and are handed back.
#include "engine/runtime/type_name.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/specials/boosts/boost_feature.h"

// Places the trigger effect at a gem.
class TimeBonusTriggerBoostController : public Controller {
 public:
  static constexpr const char* TriggerEffectBlueprint = "TimeBonusBoostTriggerEffect";
  void Run(const std::shared_ptr<Entity>& entity);

 private:
  BoardView* boardView = nullptr;
  GAME_INJECT(Controller, boardView)
};

class TimeBonusBoostFeature : public BoostFeature<TimeBonusBoost> {
 public:
  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override;
  void OnGameHasFinished() override { _triggerEffectOff = true; }

 private:
  bool _triggerEffectOff = false;
  std::vector<std::shared_ptr<Entity>> _removal;

  TimeBonusTriggerBoostController* timeBonusTriggerBoostController = nullptr;
  MagicFiremodeSystem* magicFiremodeSystem = nullptr;
  GAME_INJECT(BoostFeature<TimeBonusBoost>, timeBonusTriggerBoostController, magicFiremodeSystem)
};

GAME_TYPE_NAME(TimeBonusTriggerBoostController, "TimeBonusTriggerBoostController")
GAME_TYPE_NAME(TimeBonusBoostFeature, "TimeBonusBoostFeature")
