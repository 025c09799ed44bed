#pragma once
// The last link of the tapped-group chain: takes every group of three or more, removes it
// and scores it (in fire mode with the ring of gems around it); smaller groups it leaves
// to the misclick handling.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "round/gems/gem_group_controller.h"
#include "round/score/score_calculator.h"
#include "round/score/score_system.h"

class GemGroupHandlerFeature : public GemGroupHandler {
 public:
  void OnPostInit() override;
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override;

  // Takes the group as the default taker does (fire mode's ring, the click when fire mode
  // is not in the round), scoring with the calculator; the coin and gold-dust takers share
  // it with their own calculator and click.
  static void TakeGroup(const GemGroup& group, EntitySet& additionalGems, const Grid& grid,
                        GemGroupController& controller, ScoreSystem& scoreSystem, const MagicFiremodeSystem* fire,
                        IScoreCalculator& calculator, void (*playClick)());

 private:
  std::shared_ptr<IScoreCalculator> _calculator;

  Grid* grid = nullptr;
  GemGroupController* gemGroupController = nullptr;
  ScoreSystem* scoreSystem = nullptr;
  MagicFiremodeSystem* magicFiremodeSystem = nullptr;
  GAME_INJECT(GemGroupHandler, grid, gemGroupController, scoreSystem, magicFiremodeSystem)
};

GAME_TYPE_NAME(GemGroupHandlerFeature, "GemGroupHandlerFeature")
