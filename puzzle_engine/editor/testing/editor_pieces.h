#pragma once
// Field and cover pieces for the editor tests, and a recorder of the editor's painting
// notifications. Fields: "f" a Floor. Covers: "c" an Ice, "h" a Chain.
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/kernel/feature.h"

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

  std::vector<std::pair<std::shared_ptr<Entity>, std::shared_ptr<Entity>>> replaced;
  std::vector<IntVector2> painted;
};

GAME_TYPE_NAME(EditorPieces, "EditorPieces")
