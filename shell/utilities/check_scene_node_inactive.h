#pragma once
// Guards an object that must stay inactive: it is woken only when the object becomes
// active for the first time, and then fails loudly.
#include "engine/core/component.h"

class CheckSceneNodeInactive : public engine::Copyable<CheckSceneNodeInactive> {
 public:
  // Fails with "This SceneNode is supposed to be inactive! <name>".
  void Awake() override;
};
