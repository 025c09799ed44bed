/*
 * Gives a new object its id from the current world and forwards destroy and keep requests to that
 * world.
 */
#include "engine/core/object.h"

#include "engine/core/runtime.h"

namespace engine {

Object::Object() {
  // Without a world the id stays 0.
  if (auto* world = Runtime::Current()) instanceId_ = world->NextInstanceId();
}

Object::Object(const Object&) : Object() {}

void Object::Destroy(Object* object) { Runtime::Require().Destroy(object); }
void Object::DestroyImmediate(Object* object) { Runtime::Require().DestroyImmediate(object); }
void Object::DontDestroyOnLoad(Object* object) { Runtime::Require().DontDestroyOnLoad(object); }

}  // namespace engine
