#pragma once
// The component that shows one entity. This is the part the board model needs (the link
// to the entity, placement, hit-point display, release); sprites, animation clips and
// move tweens come with the board presentation.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/tween/tween_handle.h"
#include "engine/runtime/type_name.h"

class Entity;
class EntityView;

// A view part that shows hit points (a sprite per remaining hit point).
class IHitpointsView {
 public:
  virtual ~IHitpointsView() = default;
  virtual void SetHitpoints(std::int32_t count) = 0;
  virtual void AnimateHitpoints(std::int32_t index, bool destroyIfIndexZero) = 0;
};

// Where a pooled view goes back to when its entity is done with it.
class IEntityViewPool {
 public:
  virtual ~IEntityViewPool() = default;
  virtual void Release(EntityView& view) = 0;
};

class EntityView : public engine::Component {
 public:
  std::shared_ptr<Entity> entity;
  std::string idleAnimation;
  IEntityViewPool* pool = nullptr;  // none for blueprint-made views
  engine::TweenHandle moveViewTween;  // the running move, if any

  // The view's hit-point display among its components and children, looked up on first
  // use; null when it has none.
  IHitpointsView* HitPoints();
  // Stops a running move tween, then puts the view at the entity's position.
  void UpdateView();
  // A linear move of the view to target over duration (from start when given), stopping
  // any running move first.
  void MoveView(engine::Vector2 target, float duration);
  void MoveView(engine::Vector2 start, engine::Vector2 target, float duration);
  // Switch the sprite view off and on; the sprite views come with the board presentation,
  // and a view without one has nothing to switch.
  virtual void Hide() {}
  virtual void Show() {}
  // A pooled view is detached from its entity and released to its pool; any other
  // view's scene object is destroyed.
  void DestroyView();
  void SetPool(IEntityViewPool* p) { pool = p; }

 private:
  IHitpointsView* hitPoints_ = nullptr;
  bool hitPointsLooked_ = false;
};

GAME_TYPE_NAME(EntityView, "EntityView")
