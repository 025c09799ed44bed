#pragma once
// The scene root of "Application": the object that carries the application object, its
// injection context and every service bound there. A soft restart destroys it.
#include "engine/runtime/type_name.h"
#include "foundation/injection/context.h"
#include "shell/scenes/scene_root.h"

class StartRoot : public SceneRoot {
  GAME_SCENE_ROOT(StartRoot)
};

// The application's injection context: no parent; its injector binds itself first.
class ApplicationContext : public Injection::Context {
 public:
  ApplicationContext() : Injection::Context(nullptr) {}
};

inline constexpr const char* kApplicationScene = "Application";

GAME_TYPE_NAME(StartRoot, "StartRoot")
GAME_TYPE_NAME(ApplicationContext, "ApplicationContext")
