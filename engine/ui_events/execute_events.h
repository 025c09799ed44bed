#pragma once
// Sends an event to handlers. Execute calls every live handler of kind H on one object
// (components in their order); ExecuteHierarchy goes up from the object to the first one
// that has such a handler; GetEventHandler finds that object without calling anything.
// A handler that throws is logged and the others still run.
//   ExecuteEvents::Execute<IPointerClickHandler>(go, data, &IPointerClickHandler::OnPointerClick);
#include <array>
#include <cstddef>
#include <exception>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/runtime/log.h"

namespace engine {

class ExecuteEvents {
 public:
  // Whether the object has a live handler of kind H.
  template <class H>
  static bool CanHandle(const GameObject* object) {
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return false;
    for (const auto& c : object->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
  }

  // The object or its nearest ancestor with a live handler of kind H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* go = object; go; go = go->parent())
      if (CanHandle<H>(go)) return go;
    return nullptr;
  }

  template <class H, class Data, class Arg>
  static bool Execute(GameObject* object, Arg& data, void (H::*handler)(Data&)) {
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return false;
    // Handlers are taken first: one may add or remove components while it runs.
    std::array<std::shared_ptr<Component>, 8> found;
    std::size_t count = 0;
    for (const auto& c : object->components())
      if (count < found.size() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) found[count++] = c;
    for (std::size_t i = 0; i < count; ++i) {
      if (!found[i]->isActiveAndEnabled()) continue;
      try {
        (dynamic_cast<H*>(found[i].get())->*handler)(static_cast<Data&>(data));
      } catch (...) {
        LogStream::Instance().ReportUnhandled(std::current_exception());
      }
    }
    return count > 0;
  }
  template <class H, class Data, class Arg>
  static bool Execute(const Ref<GameObject>& object, Arg& data, void (H::*handler)(Data&)) {
    return Execute<H>(object.Get(), data, handler);
  }

  // Executes on the first object up from object that handles H and answers it (or null).
  template <class H, class Data, class Arg>
  static GameObject* ExecuteHierarchy(GameObject* object, Arg& data, void (H::*handler)(Data&)) {
    for (GameObject* go = object; go; go = go->parent())
      if (Execute<H>(go, data, handler)) return go;
    return nullptr;
  }
};

}  // namespace engine
