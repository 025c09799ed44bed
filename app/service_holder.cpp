#include "app/service_holder.h"

#include <memory>

#include "engine/audio/audio_clip_prefetch.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source.h"
#include "engine/core/coroutine.h"
#include "engine/core/runtime.h"
#include "engine/core/yield_instruction.h"
#include "shell/audio/audio_manager.h"
#include "shell/modals/modal_scene_manager.h"

namespace {

engine::Coroutine LoadClipsWhenMade(AudioManager* audio, std::shared_ptr<engine::AudioClipPrefetch> prefetch) {
  engine::RoutinePtr made = std::make_shared<engine::WaitUntil>([prefetch] { return prefetch->Ready(); });
  co_yield made;
  prefetch->AddTo(engine::AudioEngine::Current().clips());
  audio->LoadGeneratedClips();
}

}  // namespace

ServiceHolder CreateServiceHolder() {
  ServiceHolder holder;
  holder.object = engine::GameObject::Create("DontEverDestroyServices");
  holder.services = holder.object->AddComponent<DontEverDestroyServices>();  // kept across scene loads
  holder.camera = holder.object->AddComponent<engine::Camera>();
  holder.camera->depth = ModalSceneManager::NoModalCameraDepth;
  holder.services->UiCamera = holder.camera;
  auto audio = holder.object->AddComponent<AudioManager>();
  audio->_audioSource = holder.object->AddComponent<engine::AudioSource>();
  // With a window the bank makes sounds on demand: the manager's are made on a thread of
  // their own so that no frame waits for them, and a sound asked for before they are all
  // made is skipped. Otherwise they were made up front and are looked up two frames in.
  const auto& bank = engine::AudioEngine::Current().clips();
  if (bank.maker()) {
    audio->StartCoroutine(
        LoadClipsWhenMade(audio.Get(), std::make_shared<engine::AudioClipPrefetch>(AudioManager::GeneratedClipIds(), bank.maker())));
    return holder;
  }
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
