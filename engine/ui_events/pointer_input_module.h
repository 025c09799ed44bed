#pragma once
// The pointer half of an input module, for this engine's modules and for derived ones
// (the board's): a record per pointer (fingers by id, the mouse as -1), the raycast cache,
// and the press, move and drag steps that turn a pointer's frame into events:
//   press: down (to the nearest handler up the hierarchy), potential drag; a second press
//          on the same object within 0.3 s of unscaled time counts another click;
//   release: up, then click when still over what was pressed, else drop; end drag;
//   move: exit and enter as the pointer crosses objects;
//   drag: begin once the pointer went past the drag threshold from its press, then drag.
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/touch.h"
#include "engine/ui_events/base_input_module.h"

namespace engine {

class PointerInputModule : public BaseInputModule {
 public:
  static constexpr int kMouseLeftId = -1;
  static constexpr int kMouseRightId = -2;
  static constexpr int kMouseMiddleId = -3;
  static constexpr float kDoubleClickTime = 0.3f;

  PointerInputModule() = default;
  // A copy (Instantiate) starts with no pointers.
  PointerInputModule(const PointerInputModule& other) : BaseInputModule(other) {}

  // The pointer records, kept while the module lives (a finger's record is reused by the
  // same finger id).
  const std::vector<std::pair<int, std::unique_ptr<PointerEventData>>>& pointerRecords() const { return pointers_; }
  // A pointer's record; null when it has none and create is false.
  PointerEventData* GetPointerData(int id, bool create);
  void RemovePointerData(int id);

  bool IsPointerOverGameObject(int pointerId) const override;

  // The raycast cache of the latest pointer update.
  std::vector<RaycastResult>& raycastResultCache() { return raycastCache_; }

  // Fills a finger's record for this frame (position, delta, the raycast) and answers
  // whether it was pressed or released this frame.
  PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
  // The same for the mouse's left button (pointer -1).
  PointerEventData& GetMousePointerEventData(bool& pressed, bool& released);

  void ProcessPress(PointerEventData& data, bool pressed, bool released);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  // Scroll: to the nearest scroll handler up from what the pointer is over.
  void ProcessScroll(PointerEventData& data);
  // The drag test: past the threshold from the press (or the threshold is not used).
  static bool ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold, bool useDragThreshold);

 protected:
  void Raycast(PointerEventData& data);
  void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
  void ClearSelection();

 private:
  std::vector<std::pair<int, std::unique_ptr<PointerEventData>>> pointers_;
  std::vector<RaycastResult> raycastCache_;
};

}  // namespace engine
