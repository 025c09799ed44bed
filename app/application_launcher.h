#pragma once
// The first scene ("Launcher"): the launcher, the holder of the long-lived services with the
// UI camera, the audio manager and the sprite table, and the launch splash. The launcher
// creates the services that must exist before anything else, signs in to the service
// platform and loads "Application" on top.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "platform_client/requests/vyx_networking_loom_web_request.h"
#include "shell/splash/dont_ever_destroy_services.h"

inline constexpr const char* kLauncherScene = "Launcher";

class ApplicationLauncher : public engine::Component {
 public:
  static constexpr int TargetFrameRate = 60;

  engine::Ref<DontEverDestroyServices> dontEverDestroy;

  // The service platform's hosts (set before the launcher wakes; the environment's by default).
  static void SetHosts(VyxHosts hosts);
  // The start-up's sign-in, while the process runs (empty before the launcher started).
  static const std::shared_ptr<engine::RoutineHandle>& SignIn();

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine LoadApplication();
};

// Registers the first scene.
void RegisterLauncherScene();

GAME_TYPE_NAME(ApplicationLauncher, "ApplicationLauncher")
