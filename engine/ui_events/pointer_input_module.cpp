/*
 * Keeps one PointerEventData per pointer id and turns its changes between frames into enter, exit,
 * press, click, drag, drop and scroll events. Fetching a touch's or the mouse's data refreshes its
 * position and raycast; the Process methods read that raycast, so they have to come afterwards.
 * ProcessPress picks the pressed and the dragged object, ProcessDrag works on them, and the
 * release clears them. On release the pressed object becomes lastPress, by which the next press
 * recognises a repeated click.
 */
#include "engine/ui_events/pointer_input_module.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui_events/event_handlers.h"
#include "engine/ui_events/event_system.h"
#include "engine/ui_events/execute_events.h"

namespace engine {

// Gives null for an unknown id unless create is set. The data sits behind a unique_ptr, so the
// pointer stays valid when the list grows, until RemovePointerData drops that id.
PointerEventData* PointerInputModule::GetPointerData(int id, bool create) {
  for (auto& [key, data] : pointers_)
    if (key == id) return data.get();
  if (!create) return nullptr;
  auto data = std::make_unique<PointerEventData>(eventSystem());
  data->pointerId = id;
  pointers_.emplace_back(id, std::move(data));
  return pointers_.back().second.get();
}

void PointerInputModule::RemovePointerData(int id) {
  std::erase_if(pointers_, [id](const auto& p) { return p.first == id; });
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
  for (const auto& [key, data] : pointers_)
    if (key == pointerId) return static_cast<bool>(data->pointerEnter);
  return false;
}

void PointerInputModule::Raycast(PointerEventData& data) {
  raycastCache_.clear();
  if (EventSystem* system = eventSystem()) system->RaycastAll(data, raycastCache_);
  // Hits are sorted front first, so the first one with an object is the topmost. If nothing was
  // hit, the result is empty and its object null.
  data.pointerCurrentRaycast = FindFirstRaycast(raycastCache_);
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released) {
  PointerEventData& data = *GetPointerData(touch.fingerId, true);
  data.Reset();
  pressed = touch.phase == TouchPhase::Began;
  released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  // Must be computed before position is overwritten. A finger that just landed has no earlier
  // position to measure from, so its delta is zero.
  data.delta = pressed ? Vector2{} : touch.position - data.position;
  data.position = touch.position;
  data.button = PointerEventData::InputButton::Left;
  data.scrollDelta = {};
  Raycast(data);
  return data;
}

PointerEventData& PointerInputModule::GetMousePointerEventData(bool& pressed, bool& released) {
  // Asked before the data is created: on the first call there is no previous position, and the
  // delta would otherwise be a jump to the cursor.
  const bool created = GetPointerData(kMouseLeftId, false) == nullptr;
  PointerEventData& data = *GetPointerData(kMouseLeftId, true);
  data.Reset();
  const Vector2 position = input().mousePosition();
  data.delta = created ? Vector2{} : position - data.position;
  data.position = position;
  data.scrollDelta = input().mouseScrollDelta();
  data.button = PointerEventData::InputButton::Left;
  pressed = input().GetMouseButtonDown(0);
  released = input().GetMouseButtonUp(0);
  Raycast(data);
  return data;
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold,
                                         bool useDragThreshold) {
  if (!useDragThreshold) return true;
  // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
  // and starts the drag, while (6, 7) gives 85 and does not.
  return (pressPosition - position).sqrMagnitude() >= threshold * threshold;
}

// Only ever clears the selection; selecting the pressed object is left to its handlers. Pressing
// the selected object or a child that resolves to it changes nothing.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
  EventSystem* system = eventSystem();
  if (!system) return;
  // Pressing anything that cannot be selected clears the selection.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  if (selectable != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr, data);
}

// Sends exit to what each pointer hovers, then deselects. The pointers themselves stay in the
// list.
void PointerInputModule::ClearSelection() {
  EventSystem* system = eventSystem();
  for (auto& [id, data] : pointers_) {
    HandlePointerExitAndEnter(*data, nullptr);
    (void)id;
  }
  if (system) system->SetSelectedGameObject(nullptr);
}

// Both flags can be set in one call, for a mouse button pressed and released within a frame; the
// press part then runs first and the release part completes it.
void PointerInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
  GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    // Reset for each press, so a handler of OnPointerDown or OnInitializePotentialDrag can turn
    // the threshold off for this press alone.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, data);
    // A finger has not hovered before it lands, so the enter events are sent here, ahead of
    // OnPointerDown.
    if (data.pointerEnter.Get() != currentOverGo) HandlePointerExitAndEnter(data, currentOverGo);

    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, data, &IPointerDownHandler::OnPointerDown);
    // Without a down handler, the click handler counts as pressed, so that the release can still
    // match it and click.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);

    const float now = Time::unscaledTime();
    // Time runs from press to press. A second press on the same object within kDoubleClickTime
    // counts 2, a third 3; a later one or another object starts again at 1.
    if (newPressed && data.lastPress().Get() == newPressed) {
      data.clickCount = now - data.clickTime < kDoubleClickTime ? data.clickCount + 1 : 1;
    } else {
      data.clickCount = 1;
    }
    data.SetPointerPress(Ref<GameObject>(newPressed));
    data.rawPointerPress = Ref<GameObject>(currentOverGo);
    data.clickTime = now;

    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
    if (data.pointerDrag)
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag, data,
                                                              &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
  if (released) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
    // A click needs the click handler under the release to be the pressed object itself. If a
    // child took the press with a down handler and only its parent handles clicks, no click is
    // sent.
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    if (data.pointerPress() && data.pointerPress().Get() == upHandler && data.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress(), data, &IPointerClickHandler::OnPointerClick);
    } else if (data.pointerDrag && data.dragging) {
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.SetPointerPress({});
    data.rawPointerPress = {};
    // Runs after OnDrop and before the drag state is cleared, so OnEndDrag still sees dragging and
    // pointerDrag, though pointerPress is already empty.
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag = {};
  }
}

// When the raycast hit nothing the target is null, and everything hovered gets exit.
void PointerInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  EventSystem* system = eventSystem();
  // Without an event system the threshold is zero, so the first movement starts the drag.
  const float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 0.f;
  if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
    // Set after OnBeginDrag, which still sees dragging as false. The first OnDrag follows in the
    // same call.
    data.dragging = true;
    data.eligibleForClick = false;  // a drag is never also a click
  }
  if (!data.dragging) return;
  // A drag ends the press: no click follows it.
  if (data.pointerPress() != data.pointerDrag) {
    // When a button inside a draggable list is pressed and moved, the button gets its OnPointerUp
    // here and the list takes over. Clearing pointerPress keeps this from happening again on the
    // next move.
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.SetPointerPress({});
    data.rawPointerPress = {};
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag, data, &IDragHandler::OnDrag);
}

void PointerInputModule::ProcessScroll(PointerEventData& data) {
  if (!data.IsScrolling()) return;
  // Null when no object up the chain handles scrolling, in which case the call below does nothing.
  GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get());
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(handler, data, &IScrollHandler::OnScroll);
}

}  // namespace engine
