#pragma once
// The flames along one edge of the board: NumFlames copies of the flame template, each
// flickering (fade up and down while it grows) on its own endless loop, started one after
// another across the loop's duration so that the edge never goes dark at once.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "engine/tween/tween_handle.h"

class UIFireBorderEffect : public engine::Copyable<UIFireBorderEffect> {
 public:
  enum class BorderType : int { Horizontal = 0, Vertical = 1 };

  // Editor settings; a reset component takes these.
  engine::Ref<engine::GameObject> flameBlueprint;  // with a sprite renderer in it
  BorderType FlameType = BorderType::Horizontal;
  int NumFlames = 4;
  float Duration = 0.4f;
  float MaxOpacity = 1.f;
  float FadeStart = 0.3f;
  float ScaleFactor = 2.f;
  float DissapearDuration = 0.2f;

  void Awake() override;
  void OnDestroy() override;

  // Cleans up, then lays the flames out over the component's rectangle, all hidden.
  void RebuildFlames();
  void StartFire();
  void StopFire(bool animated);
  void SetPause(bool pause);

  engine::GameObject* container() const { return _go ? &*_go : nullptr; }
  std::size_t runningTweens() const;

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("flameBlueprint", flameBlueprint, false); }

 private:
  void Cleanup();
  void StopRoutines();
  void KillTweens();
  std::vector<engine::Ref<engine::GameObject>> Flames() const;
  engine::Coroutine RunFlame(engine::Ref<engine::GameObject> flame, float wait);

  std::vector<std::shared_ptr<engine::RoutineHandle>> _routines;
  std::vector<engine::TweenHandle> _actionSequences;
  engine::Ref<engine::GameObject> _go;
};

GAME_ENUM(UIFireBorderEffect::BorderType, GAME_ENUM_VALUE(Horizontal), GAME_ENUM_VALUE(Vertical))
GAME_TYPE_NAME(UIFireBorderEffect, "UIFireBorderEffect")
