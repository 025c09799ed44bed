#pragma once
// Where the application meets the parts of other layers: the implementations bound for
// the interfaces the shell and the round declare (first screens, meta screens, the
// offline merge's target), and the components the "Application" scene carries besides
// the shell's own. Parts that have not been built yet get their offline stand-ins here.
#include <memory>

#include "engine/core/game_object.h"
#include "foundation/injection/injector.h"

class Application;
class DontEverDestroyServices;

// Row 7 of the binding table.
void BindEffectManager(Application& app, Injection::Injector& injector, DontEverDestroyServices* holder);
// Components of the application object that other layers provide.
void AddApplicationSceneComponents(engine::GameObject& root);
// Screens of this build's start-up that the app registers (first scene, update, welcome,
// overlay, consent, boost selection, the round with its board clock's blueprint).
void RegisterStartUpScreens();
