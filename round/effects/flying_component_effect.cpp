/*
 * A flight is one sequence of delay, move and finish step, started by Run, by RunAsync or by Start
 * when auto-start is set. Init supplies the start point and the assigned target, and has to
 * precede Run because the destination is worked out once, when the sequence is built. The finish
 * step calls the handler first and only then destroys or deactivates the object.
 */
#include "round/effects/flying_component_effect.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/level/level.h"

namespace {
// Made from blueprints inside the round (the colour splash's bottles, the mode takers'
// icons), which the board injector fills.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<FlyingComponentEffect>(), true);
}  // namespace

void FlyingComponentEffect::Awake() {
  View::Awake();
  _renderer = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void FlyingComponentEffect::Start() {
  // A flight already playing when Start comes is left alone instead of being begun a second time.
  if (_autoStart && !_sequence.IsPlaying()) Run();
}

void FlyingComponentEffect::Init(engine::Vector3 from, engine::Vector3 target) {
  gameObject().SetActive(true);
  transform().SetPosition(from);
  TargetPosition = {target.x, target.y};
}

// On a 7 by 8 level the upper point is (3.5, 8) and the lower one (3.5, -1). With the board at (2,
// 1) and scale 0.5, the upper point becomes (3.75, 5). The board's rotation and its parents' scale
// do not enter. Without a level, width and height count as 0.
engine::Vector3 FlyingComponentEffect::CalculateDestination() const {
  const Level* level = _round ? _round->currentLevel.get() : nullptr;
  const float width = level ? static_cast<float>(level->width) : 0.f;
  const float height = level ? static_cast<float>(level->height) : 0.f;
  engine::Vector3 point;
  switch (_direction) {
    case TargetPositionType::UpperBoardCenter: point = {width * 0.5f, height, 0.f}; break;
    case TargetPositionType::LowerBoardCenter: point = {width * 0.5f, -1.f, 0.f}; break;
    case TargetPositionType::AssignedTargetPosition: point = {TargetPosition.x, TargetPosition.y, 0.f}; break;
  }
  if (_placeInWorldSpace || !_boardView) return point;
  const engine::Vector3 origin = _boardView->transform().position();
  const engine::Vector3 scale = _boardView->transform().localScale;
  return {origin.x + point.x * scale.x, origin.y + point.y * scale.y, origin.z + point.z * scale.z};
}

void FlyingComponentEffect::Run() {
  _sequence = engine::tweens::Sequence();
  _sequence.AppendInterval(_delay)
      .Append(engine::tweens::Move(transform(), CalculateDestination(), _duration))
      .AppendCallback([this] { Finish(); });
}

engine::Coroutine FlyingComponentEffect::RunAsync() {
  // Yields until the sequence is no longer active, so a waiting coroutine resumes after the
  // flight.
  Run();
  while (_sequence.IsActive()) co_yield nullptr;
}

void FlyingComponentEffect::Finish() {
  if (OnEffectFinishedHandler) OnEffectFinishedHandler(gameObject(), *this);
  // Destruction wins when both flags are set.
  if (_autoDestroy)
    engine::Object::Destroy(&gameObject());
  else if (_autoInactive)
    gameObject().SetActive(false);
}
