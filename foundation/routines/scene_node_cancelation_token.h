#pragma once
// A token that also answers cancelled once the scene object it watches is gone. The
// object's destruction raises no Canceled event; it is only seen by polling.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "foundation/routines/cancellation_token.h"

class SceneNodeCancelationToken : public CancellationToken {
 public:
  explicit SceneNodeCancelationToken(engine::Ref<engine::GameObject> scenenode) : _scenenode(std::move(scenenode)) {}
  // Cancelled, or the watched object was destroyed (or none was given).
  bool IsCanceled() const override { return _canceled || !_scenenode; }

 private:
  engine::Ref<engine::GameObject> _scenenode;
};

struct SceneNodeCancelation {
  // Watches the component's scene object (a gone component fails with the missing-object error).
  static std::shared_ptr<SceneNodeCancelationToken> CreateCancelationToken(const engine::Ref<engine::Component>& component);
  static std::shared_ptr<SceneNodeCancelationToken> CreateCancelationToken(const engine::Ref<engine::GameObject>& scenenode);
};
