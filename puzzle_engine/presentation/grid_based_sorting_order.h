#pragma once
// Keeps a sprite's sorting order following a board position: lower and further-right
// pieces draw on top of their neighbours.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/type_name.h"

class GridBasedSortingOrder : public engine::Copyable<GridBasedSortingOrder> {
 public:
  // The object whose local position orders the sprite (set in the blueprint).
  engine::Ref<engine::GameObject> referenceTransform;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // first among the children
  int sortingOrderAtStart = 0;

  void Awake() override;
  void Update() override;
  bool updateWasIdle() const override { return !changed_; }

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("referenceTransform", referenceTransform); }

 private:
  bool changed_ = true;
};

GAME_TYPE_NAME(GridBasedSortingOrder, "GridBasedSortingOrder")
