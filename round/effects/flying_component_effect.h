#pragma once
// An object that flies to a target (a coin or gold-dust icon to the score view, for
// instance): to above or below the board's middle, or to an assigned point; it waits, moves
// in one tween, then reports and destroys or deactivates itself as set.
#include <functional>

#include "engine/core/coroutine.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_handle.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/view.h"
#include "puzzle_engine/presentation/board_view.h"

class FlyingComponentEffect : public engine::Copyable<FlyingComponentEffect, View> {
 public:
  enum class TargetPositionType : int { UpperBoardCenter = 0, LowerBoardCenter = 1, AssignedTargetPosition = 2 };

  std::function<void(engine::GameObject&, FlyingComponentEffect&)> OnEffectFinishedHandler;
  engine::Vector2 TargetPosition;
  engine::Ref<engine::GameObject> _target;  // not used here
  float _delay = 0.f;
  float _duration = 2.f;
  TargetPositionType _direction = TargetPositionType::UpperBoardCenter;
  bool _placeInWorldSpace = false;
  bool _autoStart = false;
  bool _autoDestroy = false;
  bool _autoInactive = false;

  void Awake() override;
  void Start() override;
  // Switches the object on at the start point and remembers the target's x and y.
  void Init(engine::Vector3 from, engine::Vector3 target);
  void Run();
  engine::Coroutine RunAsync();
  // The flight's end point as a world position.
  engine::Vector3 CalculateDestination() const;

  // Never set on the template: a flight gets its target when it starts.
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("target", _target, false); }

 private:
  void Finish();
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::SequenceHandle _sequence;

  BoardView* _boardView = nullptr;
  Round* _round = nullptr;
  GAME_INJECT(View, _boardView, _round)
};

GAME_TYPE_NAME(FlyingComponentEffect, "FlyingComponentEffect")
