#pragma once
// The soft restart: resets the launcher's long-lived services, tears down the application
// scene, the modal background and the scene-root registry and loads "Application" again,
// so the start-up runs afresh from the application object on without a second splash.
// Safe to call from a routine or button handler of an object it destroys: every object
// goes at the end of the frame, and the new application loads on a later one.
#include "engine/core/component.h"
#include "engine/runtime/type_name.h"

class ApplicationRestarter : public engine::Component {
 public:
  static constexpr const char* ObjectName = "RestartApplication";

  static void Run();
  // The last step of Run: the object that loads "Application" once it starts.
  static void Restart();

  void Start() override;

 private:
  engine::Coroutine LoadApplication();
};

GAME_TYPE_NAME(ApplicationRestarter, "ApplicationRestarter")
