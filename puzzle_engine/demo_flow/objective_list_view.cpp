/*
 * Fills the objectives panel and keeps its numbers current. The list clones its template once per
 * objective of the injected round, and each row then polls its own objective in FixedUpdate, so
 * nothing has to notify the panel when an amount changes. Init can run again for a new level and
 * replaces the rows.
 */
#include "puzzle_engine/demo_flow/objective_list_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "puzzle_engine/editor/inject_self.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ObjectiveListView>(), true);
}  // namespace

void ObjectiveView::Init(const std::shared_ptr<Objective>& shown) {
  objective = shown;
  transform().localScale = engine::Vector3::one();
  if (image && objective) image->sprite = objective->GetSprite();
}

// The unclamped difference is what gets compared and stored: with a target of 12 and a visual
// amount of 14, amount becomes -2 and the label reads 0.
void ObjectiveView::FixedUpdate() {
  if (!objective) return;
  const std::int32_t needed = objective->targetAmount - objective->currentAmountVisual;
  if (needed == amount) return;
  amount = needed;
  if (amountLabel) amountLabel->text = std::to_string(std::max(needed, 0));
}

void ObjectiveListView::Awake() { InjectSelf(*this); }

void ObjectiveListView::Init() {
  for (auto& row : objectiveViews)
    if (row) engine::Object::DestroyImmediate(&row->gameObject());
  objectiveViews.clear();
  if (!objectiveBlueprint) return;
  if (round)
    for (const auto& objective : round->objectiveProgress) {
      auto copy = engine::Instantiate(objectiveBlueprint->gameObject(), &transform());
      // After the first Init the template is inactive, so its copies must be switched on.
      copy->SetActive(true);
      auto row = copy->GetComponent<ObjectiveView>();
      row->Init(objective);
      objectiveViews.push_back(row);
    }
  objectiveBlueprint->gameObject().SetActive(false);
}

// Matches by pointer, so an equal but separate objective gives the zero vector.
engine::Vector3 ObjectiveListView::GetPositionOfObjectiveView(const std::shared_ptr<Objective>& objective) {
  for (const auto& row : objectiveViews)
    if (row && row->objective == objective) return row->transform().position();
  return engine::Vector3(0, 0, 0);
}

engine::Ref<engine::GameObject> ObjectiveListView::ObjectivesContainer() { return engine::Ref<engine::GameObject>(&gameObject()); }
