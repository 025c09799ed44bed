#include "app/service_holder.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "shell/audio/audio_manager.h"
#include "shell/modals/modal_scene_manager.h"

ServiceHolder CreateServiceHolder() {
  ServiceHolder holder;
  holder.object = engine::GameObject::Create("DontEverDestroyServices");
  holder.services = holder.object->AddComponent<DontEverDestroyServices>();  // kept across scene loads
  holder.camera = holder.object->AddComponent<engine::Camera>();
  holder.camera->depth = ModalSceneManager::NoModalCameraDepth;
  holder.services->UiCamera = holder.camera;
  auto audio = holder.object->AddComponent<AudioManager>();
  audio->_audioSource = holder.object->AddComponent<engine::AudioSource>();
  // The clips are looked up (with a window that is when they are made) two frames in, once
  // the first frame is on the screen; a sound asked for before then is skipped.
  engine::Runtime::Require().PostToNextFrame([audio] {
    engine::Runtime::Require().PostToNextFrame([audio] {
      if (audio) audio->LoadGeneratedClips();
    });
  });
  return holder;
}

void DrawOverTheBoard(engine::Camera& camera) {
  camera.clearFlags = engine::CameraClearFlags::Depth;
  camera.cullingMask = 1u << engine::GameObject::kUiLayer;
}
