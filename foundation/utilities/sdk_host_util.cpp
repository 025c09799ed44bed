/*
 * Finds an object by name or creates it, and looks for the component before adding one, so an
 * object already set up does not get a second.
 */
#include "foundation/utilities/sdk_host_util.h"

#include "engine/core/game_object.h"

void SDKHostUtil::SDKHostBehaviour::Awake() { engine::Object::DontDestroyOnLoad(&gameObject()); }

engine::Ref<SDKHostUtil::SDKHostBehaviour> SDKHostUtil::CreateHost(const std::string& name) {
  auto host = engine::GameObject::Find(name);
  if (!host) host = engine::GameObject::Create(name);
  if (auto existing = host->GetComponent<SDKHostBehaviour>()) return existing;
  return host->AddComponent<SDKHostBehaviour>();
}
