/*
 * Forwards each query to the static engine Input, so a module without an override sees the
 * engine's own state. The methods keep no state, and since they are virtual, a subclass can
 * replace some queries and leave the rest on the engine.
 */
#include "engine/ui_events/base_input.h"

#include "engine/input/input.h"

namespace engine {

const std::vector<Touch>& BaseInput::touches() const { return Input::touches(); }
bool BaseInput::mousePresent() const { return Input::mousePresent(); }
Vector2 BaseInput::mousePosition() const { return Input::mousePosition(); }
bool BaseInput::GetMouseButtonDown(int button) const { return Input::GetMouseButtonDown(button); }
bool BaseInput::GetMouseButtonUp(int button) const { return Input::GetMouseButtonUp(button); }
bool BaseInput::GetMouseButton(int button) const { return Input::GetMouseButton(button); }
Vector2 BaseInput::mouseScrollDelta() const { return Input::mouseScrollDelta(); }
bool BaseInput::GetKeyDown(KeyCode key) const { return Input::GetKeyDown(key); }
bool BaseInput::GetKey(KeyCode key) const { return Input::GetKey(key); }
const std::string& BaseInput::inputString() const { return Input::inputString(); }

}  // namespace engine
