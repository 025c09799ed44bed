#pragma once
// Scene names that a load command is loading right now. A scene load completes a frame
// later, so two requests in one frame would both find the scene missing; the second
// one must see it as loaded (one popup of a kind at a time).
#include <string>

class SceneLoadGuard {
 public:
  // False when the name is being loaded already.
  bool TryEnter(const std::string& sceneName);
  ~SceneLoadGuard();
  static bool IsLoading(const std::string& sceneName);

 private:
  std::string name_;
};
