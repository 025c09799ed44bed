#pragma once
// Draws the links of the chain the link rule builds: one indicator half-way between each
// two consecutive pieces, its x axis turned along the link. Every call rebuilds them all.
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/view.h"

class IndicatorView : public engine::Copyable<IndicatorView, View> {
 public:
  static constexpr const char* kBlueprint = "FX/IndicateLink";
  static constexpr float kRadiansToDegrees = 57.29578f;

  // The indicator template; an empty node named "IndicateLink" when none is registered
  // (a board without views).
  engine::Ref<engine::GameObject> indicatorBlueprint;

  void Start() override;
  void UpdateIndicators(const std::vector<std::shared_ptr<Entity>>& chain);
  // The indicators of the last call (the children it made; the older ones are being
  // destroyed at the end of the frame).
  std::vector<engine::Ref<engine::GameObject>> indicators;
};

GAME_TYPE_NAME(IndicatorView, "IndicatorView")
