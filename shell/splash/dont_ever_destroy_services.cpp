/*
 * Keeps the holder's game object across scene loads and finds the holder by a fresh type search on
 * each call.
 */
#include "shell/splash/dont_ever_destroy_services.h"

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"

void DontEverDestroyServices::Awake() { engine::Object::DontDestroyOnLoad(&gameObject()); }

engine::Ref<DontEverDestroyServices> DontEverDestroyServices::FindInstance() {
  return engine::FindObjectOfType<DontEverDestroyServices>(true);
}
