/*
 * Implements the handler interfaces once and forwards each event to the callbacks added for its
 * type. ExecuteEvents finds the trigger like any other handler, calls the matching override, and
 * that passes its type to Fire. Callbacks take BaseEventData, so one that needs a pointer's
 * position has to cast to PointerEventData.
 */
#pragma once
// Callbacks for pointer and selection events on one object, for screens that need an
// event without writing a component:
//   trigger->Add(EventTriggerType::PointerClick, [](BaseEventData&) { ... });
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui_events/event_handlers.h"

namespace engine {

// The key that Add stores beside a callback and Fire compares with the event being delivered.
enum class EventTriggerType : int {
  PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
  Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
  BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16,
};

// Because the class has all these interfaces, its object counts as a handler for each of them even
// when no callback was added. A trigger with only a PointerClick callback still becomes the drag
// target and stops scroll events from reaching an ancestor.
class EventTrigger final : public Copyable<EventTrigger>,
                           public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                           public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                           public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                           public IScrollHandler, public ISelectHandler, public IDeselectHandler, public IMoveHandler,
                           public ISubmitHandler, public ICancelHandler {
 public:
  using Callback = std::function<void(BaseEventData&)>;
  // Adding a second callback for a type keeps the first; both run, in the order they were added.
  void Add(EventTriggerType type, Callback callback) { entries_.emplace_back(type, std::move(callback)); }

  void OnPointerEnter(PointerEventData& d) override { Fire(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Fire(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Fire(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Fire(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Fire(EventTriggerType::PointerClick, d); }
  void OnInitializePotentialDrag(PointerEventData& d) override { Fire(EventTriggerType::InitializePotentialDrag, d); }
  void OnBeginDrag(PointerEventData& d) override { Fire(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Fire(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Fire(EventTriggerType::EndDrag, d); }
  void OnDrop(PointerEventData& d) override { Fire(EventTriggerType::Drop, d); }
  void OnScroll(PointerEventData& d) override { Fire(EventTriggerType::Scroll, d); }
  // The data may be a pointer's or the event system's own plain BaseEventData, depending on who
  // changed the selection, so a callback cannot assume a PointerEventData.
  void OnSelect(BaseEventData& d) override { Fire(EventTriggerType::Select, d); }
  void OnDeselect(BaseEventData& d) override { Fire(EventTriggerType::Deselect, d); }
  void OnMove(AxisEventData& d) override { Fire(EventTriggerType::Move, d); }
  void OnSubmit(BaseEventData& d) override { Fire(EventTriggerType::Submit, d); }
  void OnCancel(BaseEventData& d) override { Fire(EventTriggerType::Cancel, d); }

 private:
  // Empty callbacks are skipped, since calling an empty std::function throws. An exception from a
  // callback leaves the loop, so later ones miss this event; ExecuteEvents then logs it.
  void Fire(EventTriggerType type, BaseEventData& data) {
    for (auto& [t, callback] : entries_)
      if (t == type && callback) callback(data);
  }
  std::vector<std::pair<EventTriggerType, Callback>> entries_;
};

}  // namespace engine
