/*
 * Throws on waking, with the object's name in the message to identify it.
 */
#include "shell/utilities/check_scene_node_inactive.h"

#include "engine/core/game_object.h"
#include "engine/runtime/exceptions.h"

void CheckSceneNodeInactive::Awake() {
  throw engine::Exception("This SceneNode is supposed to be inactive! " + gameObject().name());
}
