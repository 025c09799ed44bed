/*
 * Runs the world's current event system once a frame: it rebuilds the module list, picks the
 * active module, runs the beforeProcess callbacks and then has the module process input. Pointer
 * modules call back into RaycastAll and SetSelectedGameObject from there. Enabled systems register
 * in EventSystemWorld, and only the front one does any work in Update. Afterwards the pointer
 * state is compared with the previous frame's to decide whether the update was idle.
 */
#include "engine/ui_events/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui_events/base_input_module.h"
#include "engine/ui_events/base_raycaster.h"
#include "engine/ui_events/event_handlers.h"
#include "engine/ui_events/event_system_world.h"
#include "engine/ui_events/execute_events.h"

namespace engine {

EventSystemWorld* EventSystemWorld::Current() {
  auto* world = Runtime::Current();
  return world ? &world->Service<EventSystemWorld>() : nullptr;
}

EventSystem* EventSystem::current() {
  auto* world = EventSystemWorld::Current();
  return world && !world->systems.empty() ? world->systems.front() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
  return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

namespace {
Camera* CameraOf(const RaycastResult& r) { return r.module ? r.module->eventCamera() : nullptr; }
}  // namespace

Camera* PointerEventData::enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }
Camera* PointerEventData::pressEventCamera() const { return CameraOf(pointerPressRaycast); }

void EventSystem::OnEnable() {
  if (auto* world = EventSystemWorld::Current()) EventSystemWorld::Add(world->systems, this);
}

void EventSystem::OnDisable() {
  // Forgetting the active module makes the first Update after enabling again call ActivateModule
  // on whichever module it picks. The selection is left as it is.
  if (current_) current_->DeactivateModule();
  current_ = nullptr;
  if (auto* world = EventSystemWorld::Current()) std::erase(world->systems, this);
}

void EventSystem::Start() {
  // A selection made before Start wins over the configured one.
  if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::UpdateModules() {
  modules_.clear();
  for (const auto& c : gameObject().components())
    if (auto* m = dynamic_cast<BaseInputModule*>(c.get()); m && m->isActiveAndEnabled()) modules_.push_back(m);
}

void EventSystem::Update() {
  // Other enabled systems stay dormant until the ones ahead of them in the list are disabled.
  if (current() != this) return;
  UpdateModules();
  for (BaseInputModule* m : modules_) m->UpdateModule();

  // The first module that wants to run becomes the active one.
  BaseInputModule* next = nullptr;
  for (BaseInputModule* m : modules_)
    if (m->IsModuleSupported() && m->ShouldActivateModule()) {
      next = m;
      break;
    }
  // When no module asks to run, the active one stays on as long as it is still in the fresh list.
  if (!next && current_ && std::find(modules_.begin(), modules_.end(), current_) != modules_.end()) next = current_;
  if (next != current_) {
    if (current_) current_->DeactivateModule();
    current_ = next;
    if (current_) current_->ActivateModule();
  }
  // Stays true when no module is processed here, so such a frame is never reported as idle.
  bool layoutChanged = true;
  if (current_ && !current_->processedByCaller) {
    if (auto* world = EventSystemWorld::Current()) {
      // Must come before Process, whose raycasts rely on the layout these callbacks bring up to
      // date; layoutChanged is read only after they ran.
      world->beforeProcess.Invoke();
      layoutChanged = world->layoutChanged;
    }
    current_->Process();
  }
  PointerState now{Input::mousePosition(), {Input::GetMouseButton(0), Input::GetMouseButton(1), Input::GetMouseButton(2)}};
  const Vector2 scroll = Input::mouseScrollDelta();
  // Comparing with the previous state keeps the release frame busy: the button is up now but was
  // down in pointer_. A held button, a touch, scrolling or typed text also rules out idle.
  idle_ = !layoutChanged && now == pointer_ && !now.buttons[0] && !now.buttons[1] && !now.buttons[2] &&
          Input::touchCount() == 0 && scroll.x == 0.f && scroll.y == 0.f && Input::inputString().empty();
  pointer_ = now;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) { SetSelectedGameObject(selected, dummyData_); }

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& data) {
  // Handlers that change the selection from OnDeselect or OnSelect end up here and are ignored.
  // Execute catches what handlers throw, so control comes back to clear the flag.
  if (selecting_) return;
  if (selected_.Get() == selected) return;
  selecting_ = true;
  ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), data, &IDeselectHandler::OnDeselect);
  // Changed between the two events: OnDeselect still sees the old object as selected, OnSelect
  // already sees the new one.
  selected_ = Ref<GameObject>(selected);
  ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
  // Hits of different raycasters are ordered by the raycasters first. Camera depth counts only if
  // both have a camera, so an overlay is placed by its priorities instead.
  if (a.module != b.module) {
    const Camera* ca = a.module ? a.module->eventCamera() : nullptr;
    const Camera* cb = b.module ? b.module->eventCamera() : nullptr;
    if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
    const int sa = a.module ? a.module->sortOrderPriority() : 0, sb = b.module ? b.module->sortOrderPriority() : 0;
    if (sa != sb) return sa > sb;
    const int ra = a.module ? a.module->renderOrderPriority() : 0, rb = b.module ? b.module->renderOrderPriority() : 0;
    if (ra != rb) return ra > rb;
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Depths are comparable only under one root. There, a hit of depth 5 comes before one of depth
  // 3; otherwise the nearer distance decides.
  if (a.depth != b.depth && a.module && b.module && a.module->rootRaycaster() == b.module->rootRaycaster())
    return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  // The last tie-break, needed because std::sort does not keep equal hits in their original order.
  return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  auto* world = EventSystemWorld::Current();
  if (!world) return;
  for (BaseRaycaster* r : world->raycasters)
    if (r->isActiveAndEnabled()) r->Raycast(data, results);
  std::sort(results.begin(), results.end(), RaycastComparer);  // no temporary buffer
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  return current_ && current_->IsPointerOverGameObject(pointerId);
}

}  // namespace engine
