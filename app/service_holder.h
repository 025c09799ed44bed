#pragma once
// The object that holds the long-lived services: the holder component, the one camera every
// screen's canvas draws with, and the audio manager with the generated clips. The launcher
// makes it, and the demo scenes make it alike.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "shell/splash/dont_ever_destroy_services.h"

struct ServiceHolder {
  engine::Ref<engine::GameObject> object;
  engine::Ref<DontEverDestroyServices> services;
  engine::Ref<engine::Camera> camera;  // the holder's UI camera, above the modal cameras' depth
};

ServiceHolder CreateServiceHolder();

// The UI camera over a round's board camera: it keeps the board's picture and draws the
// canvases only, never the board's sprites.
void DrawOverTheBoard(engine::Camera& camera);
