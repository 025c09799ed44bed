#pragma once
// The demo flow's objectives panel: one row per objective of the round's progress list,
// each showing the objective's picture and the amount still needed (never below 0).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/kernel/view.h"
#include "puzzle_engine/level/objective.h"

class ObjectiveView : public engine::Copyable<ObjectiveView, View> {
 public:
  std::shared_ptr<Objective> objective;
  // Set in the scene.
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Label> amountLabel;
  std::int32_t amount = -1;  // the number last shown

  virtual void Init(const std::shared_ptr<Objective>& shown);
  // Shows max(target - visual amount, 0) when it changed.
  void FixedUpdate() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("image", image, false);
    visit("amountLabel", amountLabel, false);
  }
};

class ObjectiveListView : public IObjectiveListView {
 public:
  // Injected.
  std::shared_ptr<Round> round;
  // Set in the scene: the inactive template of a row.
  engine::Ref<ObjectiveView> objectiveBlueprint;
  std::vector<engine::Ref<ObjectiveView>> objectiveViews;

  void Awake() override;
  // The rows of the previous initialisation go; one new row per objective, in order.
  void Init() override;
  engine::Vector3 GetPositionOfObjectiveView(const std::shared_ptr<Objective>& objective) override;
  engine::Ref<engine::GameObject> ObjectivesContainer() override;

  GAME_INJECT(View, round)
};

GAME_TYPE_NAME(ObjectiveView, "ObjectiveView")
GAME_TYPE_NAME(ObjectiveListView, "ObjectiveListView")
