/*
 * Finds the event system a module works with and moves a pointer's hover state from one object to
 * another. The hover change walks the parent chains of the old and new targets and stops at their
 * common root, so ancestors that stay under the pointer hear nothing. PointerEventData holds the
 * state between calls: pointerEnter is the deepest object entered and hovered lists the objects
 * that were sent an enter.
 */
#include "engine/ui_events/base_input_module.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui_events/event_handlers.h"
#include "engine/ui_events/event_system.h"
#include "engine/ui_events/execute_events.h"

namespace engine {

void BaseInputModule::OnEnable() {
  if (auto system = GetComponent<EventSystem>()) system->UpdateModules();
}

void BaseInputModule::OnDisable() {
  if (auto system = GetComponent<EventSystem>()) system->UpdateModules();
}

// Prefers the event system on the module's own object and falls back to the world's current one,
// which can be null, so callers check the result.
EventSystem* BaseInputModule::eventSystem() const {
  if (auto own = GetComponent<EventSystem>()) return own.Get();
  return EventSystem::current();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
  for (const RaycastResult& r : results)
    if (r.gameObject) return r;
  return {};
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  // Going up from a, nearest first, makes the first match the nearest shared one. Objects in
  // separate trees give null.
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
  // Without an old or a new target there is no shared ancestor to stop at, so the whole hovered
  // list gets exit. If there is a new target, the code goes on and enters it and its ancestors up
  // to the root.
  if (!newEnterTarget || !data.pointerEnter) {
    for (const Ref<GameObject>& h : data.hovered) ExecuteEvents::Execute<IPointerExitHandler>(h, data, &IPointerExitHandler::OnPointerExit);
    data.hovered.clear();
    if (!newEnterTarget) {
      data.pointerEnter = {};
      return;
    }
  }
  if (data.pointerEnter.Get() == newEnterTarget) return;

  // With siblings B and C under A, moving from B to C exits B and enters C, and A gets neither.
  // Moving from B to A only exits B, because the enter loop starts at the common root.
  GameObject* common = FindCommonRoot(data.pointerEnter.Get(), newEnterTarget);
  for (GameObject* go = data.pointerEnter.Get(); go && go != common; go = go->parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
    std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.address() == go; });
  }
  // Set between the two loops, so exit handlers still see the old target and enter handlers the
  // new one.
  data.pointerEnter = Ref<GameObject>(newEnterTarget);
  for (GameObject* go = newEnterTarget; go && go != common; go = go->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(go, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.emplace_back(go);
  }
}

}  // namespace engine
