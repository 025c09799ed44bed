#pragma once
// What the event system tells handlers. BaseEventData carries the "used" mark and the
// event system's selection; PointerEventData one pointer's state (a finger, or the mouse
// as pointer -1): where it is, what it pressed, drags and hovers.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/ui_events/raycast_result.h"

namespace engine {

class Camera;
class EventSystem;
class GameObject;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem() const { return eventSystem_; }
  GameObject* selectedObject() const;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

enum class MoveDirection : int { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton : int { Left = 0, Right = 1, Middle = 2 };

  using BaseEventData::BaseEventData;

  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  float clickTime = 0.f;  // unscaled time of the latest press
  int clickCount = 0;
  Vector2 scrollDelta;
  bool useDragThreshold = true;
  bool dragging = false;
  bool eligibleForClick = false;
  InputButton button = InputButton::Left;

  Ref<GameObject> pointerEnter;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;

  // The object that took the press; setting another keeps the previous one as lastPress.
  const Ref<GameObject>& pointerPress() const { return pointerPress_; }
  void SetPointerPress(const Ref<GameObject>& press) {
    if (pointerPress_ == press && static_cast<bool>(pointerPress_) == static_cast<bool>(press)) return;
    lastPress_ = pointerPress_;
    pointerPress_ = press;
  }
  const Ref<GameObject>& lastPress() const { return lastPress_; }

  // The camera of the raycaster that found the current or the pressed object (null for
  // overlay canvases): screen points convert to world points through it.
  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.f; }

 private:
  Ref<GameObject> pointerPress_;
  Ref<GameObject> lastPress_;
};

}  // namespace engine
