#pragma once
// Keeps the board alive: while the round plays, nothing moves and at most one valid group
// is left, one gem next to a pair takes the pair's colour (one gem a frame, until the
// board offers two groups). A board with no pair to grow only warns, once per dead spell.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/views/view_factory.h"
#include "round/gems/gem_system.h"

class NoGroupResolverFeature : public NoGroupResolver {
 public:
  static constexpr int MIN_NUM_GROUPS = 2;

  void OnProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& listGroups) override;
  // Grows one pair into a group now (the developer tools call it too); false when the
  // board has no pair with a gem beside it.
  bool ResolveGroupIssue();

 private:
  bool IsPlaying() const;
  void ConvertToGroupItem(const Entity& pairGem, const std::shared_ptr<Entity>& chosen);

  bool _warned = false;  // in this dead spell

  Grid* grid = nullptr;
  GemSystem* gemSystem = nullptr;
  ViewFactory* viewFactory = nullptr;
  MoveSystem* moveSystem = nullptr;
  Round* round = nullptr;
  QuillowmereFlow* _flow = nullptr;
  GAME_INJECT(NoGroupResolver, grid, gemSystem, viewFactory, moveSystem, round, _flow)
};

GAME_TYPE_NAME(NoGroupResolverFeature, "NoGroupResolverFeature")
