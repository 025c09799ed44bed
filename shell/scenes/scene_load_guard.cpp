/*
 * Keeps a process-wide list of scene names being loaded; a guard adds its name in TryEnter and
 * takes it out when destroyed.
 */
#include "shell/scenes/scene_load_guard.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<std::string>& Loading() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

bool SceneLoadGuard::IsLoading(const std::string& sceneName) {
  return std::find(Loading().begin(), Loading().end(), sceneName) != Loading().end();
}

bool SceneLoadGuard::TryEnter(const std::string& sceneName) {
  if (IsLoading(sceneName)) return false;
  Loading().push_back(sceneName);
  name_ = sceneName;
  return true;
}

SceneLoadGuard::~SceneLoadGuard() {
  // A guard that was refused stored no name, so it leaves the first guard's entry alone.
  if (name_.empty()) return;
  auto found = std::find(Loading().begin(), Loading().end(), name_);
  if (found != Loading().end()) Loading().erase(found);
}
