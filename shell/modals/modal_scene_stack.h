#pragma once
// The stacked modal screens, the last one on top. Destroyed screens count as gone.
#include <vector>

#include "engine/core/ref.h"
#include "shell/scenes/animated_scene_root.h"

class ModalSceneStack {
 public:
  engine::Ref<AnimatedSceneRoot> Top() const;
  void Push(engine::Ref<AnimatedSceneRoot> root) { _sceneList.push_back(std::move(root)); }
  void Remove(const engine::Ref<AnimatedSceneRoot>& root);
  int Count() const;
  void Clear() { _sceneList.clear(); }

 private:
  void DropDead() const;
  mutable std::vector<engine::Ref<AnimatedSceneRoot>> _sceneList;
};
