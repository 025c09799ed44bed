/*
 * Builds tokens watching a scene object, given directly or read from a component once at creation,
 * so later polls look at the object, not the component.
 */
#include "foundation/routines/scene_node_cancelation_token.h"

std::shared_ptr<SceneNodeCancelationToken> SceneNodeCancelation::CreateCancelationToken(
    const engine::Ref<engine::Component>& component) {
  return std::make_shared<SceneNodeCancelationToken>(component->gameObjectRef());
}

std::shared_ptr<SceneNodeCancelationToken> SceneNodeCancelation::CreateCancelationToken(
    const engine::Ref<engine::GameObject>& scenenode) {
  return std::make_shared<SceneNodeCancelationToken>(scenenode);
}
