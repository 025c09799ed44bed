#pragma once
// Scenes by name: builders registered under a name create a scene's objects when it loads.
// A single load replaces every loaded scene (objects kept with DontDestroyOnLoad stay); an
// additive load goes on top. The async forms complete at the start of a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/pending_operation.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/subscription.h"

namespace engine {

class SceneManager {
 public:
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool HasScene(const std::string& name);

  // False (and an error in the log) for a name that has no builder.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // An unknown name is logged at once and answers an operation that is already done.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Refuses (false, logged) to unload the last loaded scene.
  static bool UnloadScene(Scene scene);
  static bool UnloadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);  // the first loaded one; invalid when none
  // Root objects of every loaded scene in load order, then the kept ones.
  static std::vector<Ref<GameObject>> GetRootObjectsOfLoadedScenes();

  [[nodiscard]] static Subscription OnSceneLoaded(std::function<void(Scene, LoadSceneMode)> listener);
  [[nodiscard]] static Subscription OnSceneUnloaded(std::function<void(Scene)> listener);
  [[nodiscard]] static Subscription OnActiveSceneChanged(std::function<void(Scene, Scene)> listener);
};

}  // namespace engine
