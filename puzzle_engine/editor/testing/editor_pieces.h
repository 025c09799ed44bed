#pragma once
// Field and cover pieces for the editor tests, a recorder of the editor's painting
// notifications and a feature that sets the automatic amount of a "Claimed" objective.
// Fields: "f" a Floor. Covers: "c" an Ice, "h" a Chain.
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"

class EditorPieces : public Feature {
 public:
  void OnInitField(const std::shared_ptr<Entity>& e) {
    if (e && e->definition == "f") e->type = "Floor";
  }
  void OnInitCover(const std::shared_ptr<Entity>& e) {
    if (!e) return;
    if (e->definition == "c") e->type = "Ice";
    if (e->definition == "h") e->type = "Chain";
  }
  void OnLevelEditorEntityReplaced(const std::shared_ptr<Entity>& old, const std::shared_ptr<Entity>& created) {
    replaced.emplace_back(old, created);
  }
  void OnLevelEditorPainted(IntVector2 cell) { painted.push_back(cell); }
  // Sets the automatic amount of a "Claimed" objective itself.
  bool OnLevelEditorUpdateAutoAmountObjective(const std::shared_ptr<Objective>& objective) {
    if (!objective || objective->type != "Claimed") return false;
    objective->targetAmount = 42;
    return true;
  }

  std::vector<std::pair<std::shared_ptr<Entity>, std::shared_ptr<Entity>>> replaced;
  std::vector<IntVector2> painted;
};

GAME_TYPE_NAME(EditorPieces, "EditorPieces")
