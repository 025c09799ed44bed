/*
 * Keeps the modals in a vector from bottom to top and sweeps out destroyed roots only when Top or
 * Count is asked, which is why these const calls may shrink the mutable list.
 */
#include "shell/modals/modal_scene_stack.h"

#include <algorithm>

void ModalSceneStack::DropDead() const {
  std::erase_if(_sceneList, [](const engine::Ref<AnimatedSceneRoot>& r) { return !r; });
}

engine::Ref<AnimatedSceneRoot> ModalSceneStack::Top() const {
  DropDead();
  return _sceneList.empty() ? engine::Ref<AnimatedSceneRoot>() : _sceneList.back();
}

void ModalSceneStack::Remove(const engine::Ref<AnimatedSceneRoot>& root) {
  if (!root) return;
  auto found = std::find(_sceneList.begin(), _sceneList.end(), root);
  if (found != _sceneList.end()) _sceneList.erase(found);
}

int ModalSceneStack::Count() const {
  DropDead();
  return static_cast<int>(_sceneList.size());
}
