#pragma once
// The auto-play robot the board's dispatcher carries in every round. It plays only under
// the Robot cheat, which is never on: its construction and both handlers ask first, so in
// the game it makes no delay, looks up nothing and never adds a touch. The code that plays
// is compiled only into developer builds (GAME_DEVELOPER_TOOLS).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "round/gems/gem_system.h"
#include "round/specials/boosts/boost_system.h"
#include "round/support/delay_handler.h"

class IOSLikeQuillowmereAgentFeature : public IOSLikeQuillowmereAgent {
 public:
  static constexpr float DelayTillNextAction = 0.15f;

  void OnCreated() override;
  void OnEntitiesSettled() override;
  void OnPreGameUpdate() override;

  bool IsRunning() const { return _isRunning; }
  bool HasDelay() const { return _delay != nullptr; }

 private:
#if GAME_DEVELOPER_TOOLS
  void InitAgent();
  void MakeAMove();
  engine::Vector2 GetRandomGroupPosition();
#endif

  engine::Ref<engine::GameObject> _mrDot;  // the click marker
  bool _isRunning = false;
  std::unique_ptr<DelayHandler> _delay;

  Grid* _grid = nullptr;
  Round* _round = nullptr;
  GemSystem* _gemSystem = nullptr;
  BoostSystem* _boostSystem = nullptr;
  Events* _events = nullptr;
  GAME_INJECT(IOSLikeQuillowmereAgent, _grid, _round, _gemSystem, _boostSystem, _events)
};

GAME_TYPE_NAME(IOSLikeQuillowmereAgentFeature, "IOSLikeQuillowmereAgentFeature")
