/*
 * Drives one frame of input for the event system: the selected object gets its update first, then
 * pointers are handled, then navigation keys. The pointer steps come from the base module, which
 * fills a pointer's record and reports press and release; this module decides which pointers run
 * and in what order the steps follow.
 */
#include "engine/ui_events/standalone_input_module.h"

#include "engine/core/game_object.h"
#include "engine/ui_events/event_handlers.h"
#include "engine/ui_events/event_system.h"
#include "engine/ui_events/execute_events.h"

namespace engine {

// The first selected object is only a default: a selection that already exists is kept.
void StandaloneInputModule::ActivateModule() {
  EventSystem* system = eventSystem();
  if (system && !system->currentSelectedGameObject() && system->firstSelectedGameObject)
    system->SetSelectedGameObject(system->firstSelectedGameObject.Get());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

void StandaloneInputModule::Process() {
  SendUpdateEventToSelectedObject();
  // Touches take precedence, so the mouse is not handled in a frame that has a touch.
  if (input().touchCount() > 0)
    ProcessTouchEvents();
  else if (input().mousePresent())
    ProcessMouseEvent();
  // Runs last, so the keys go to whatever is selected once the pointer handlers have run.
  if (EventSystem* system = eventSystem(); system && system->sendNavigationEvents) SendNavigationEvents();
}

void StandaloneInputModule::ProcessTouchEvents() {
  const auto& touches = input().touches();
  // With multi-touch off, three touches give a count of 1 and none gives 0.
  const std::size_t count = multiTouchEnabled ? touches.size() : std::min<std::size_t>(1, touches.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Touch touch = touches[i];  // a handler may change the input's list
    bool pressed = false, released = false;
    PointerEventData& data = GetTouchPointerEventData(touch, pressed, released);
    // Press comes before drag because the drag step measures from the press and needs its
    // potential drag already set up.
    ProcessPress(data, pressed, released);
    if (!released) {
      ProcessMove(data);
      ProcessDrag(data);
    } else {
      HandlePointerExitAndEnter(data, nullptr);  // a lifted finger hovers nothing
    }
  }
}

void StandaloneInputModule::ProcessMouseEvent() {
  bool pressed = false, released = false;
  PointerEventData& data = GetMousePointerEventData(pressed, released);
  ProcessPress(data, pressed, released);
  // Unlike a lifted finger, the mouse still hovers after a release, so the move step runs in every
  // mouse frame.
  ProcessMove(data);
  ProcessDrag(data);
  ProcessScroll(data);
}

void StandaloneInputModule::SendUpdateEventToSelectedObject() {
  EventSystem* system = eventSystem();
  if (!system || !system->currentSelectedGameObject()) return;
  BaseEventData data(system);
  ExecuteEvents::Execute<IUpdateSelectedHandler>(system->currentSelectedGameObject(), data,
                                                 &IUpdateSelectedHandler::OnUpdateSelected);
}

void StandaloneInputModule::SendNavigationEvents() {
  EventSystem* system = eventSystem();
  GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
  if (!selected) return;
  const BaseInput& in = input();
  AxisEventData axis(system);
  // Later keys overwrite earlier ones, so one frame sends at most one move: Left and Up together
  // give Up with {0, 1}.
  if (in.GetKeyDown(KeyCode::LeftArrow)) axis.moveDir = MoveDirection::Left, axis.moveVector = {-1.f, 0.f};
  if (in.GetKeyDown(KeyCode::RightArrow)) axis.moveDir = MoveDirection::Right, axis.moveVector = {1.f, 0.f};
  if (in.GetKeyDown(KeyCode::UpArrow)) axis.moveDir = MoveDirection::Up, axis.moveVector = {0.f, 1.f};
  if (in.GetKeyDown(KeyCode::DownArrow)) axis.moveDir = MoveDirection::Down, axis.moveVector = {0.f, -1.f};
  if (axis.moveDir != MoveDirection::None) ExecuteEvents::Execute<IMoveHandler>(selected, axis, &IMoveHandler::OnMove);
  BaseEventData data(system);
  // Submit and cancel are independent of the move and of each other; one frame can send all three,
  // each to the object read at the top.
  if (in.GetKeyDown(KeyCode::Return)) ExecuteEvents::Execute<ISubmitHandler>(selected, data, &ISubmitHandler::OnSubmit);
  if (in.GetKeyDown(KeyCode::Escape)) ExecuteEvents::Execute<ICancelHandler>(selected, data, &ICancelHandler::OnCancel);
}

}  // namespace engine
