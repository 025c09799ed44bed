/*
 * Keeps the process-wide registry through which screens are found by type or name. Awake registers
 * a root and OnDestroy removes it; lookups first drop entries whose root is gone, so results hold
 * living roots. Register, ClearRegistry and an Unregister that removed something dispatch the
 * change signal, while dropping dead entries does not.
 */
#include "shell/scenes/scene_root.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/exceptions.h"
#include "engine/ui/canvas.h"
#include "shell/localization/label_fonts_localizer.h"
#include "shell/splash/dont_ever_destroy_services.h"

namespace {

struct Entry {
  std::type_index type;
  engine::Ref<SceneRoot> root;
};

// Process-wide, as the screens find each other through it; the restart clears it.
std::vector<Entry>& Registry() {
  static std::vector<Entry> registry;
  return registry;
}

// Entries whose root was destroyed without unregistering (a world torn down) count as gone.
void DropDead() {
  std::erase_if(Registry(), [](const Entry& e) { return !e.root; });
}

}  // namespace

Signal<>& SceneRoot::RegistryChangedSignal() {
  static Signal<> signal;
  return signal;
}

void SceneRoot::ThrowNotASceneRoot(const std::string& name) {
  throw engine::EngineException("Type is not a scene root: " + name);
}

engine::Ref<SceneRoot> SceneRoot::GetInstance(std::type_index type) {
  DropDead();
  for (const Entry& e : Registry())
    if (e.type == type) return e.root;
  return {};
}

engine::Ref<SceneRoot> SceneRoot::GetInstanceByName(const std::string& typeFullName) {
  DropDead();
  for (const Entry& e : Registry())
    if (e.root->TypeFullName() == typeFullName) return e.root;
  return {};
}

std::vector<std::type_index> SceneRoot::GetRegisteredTypes() {
  DropDead();
  std::vector<std::type_index> types;
  for (const Entry& e : Registry()) types.push_back(e.type);
  return types;
}

void SceneRoot::ClearRegistry() {
  Registry().clear();
  RegistryChangedSignal().Dispatch();
}

void SceneRoot::Register() {
  // The dynamic type: typeid of the dereferenced this gives the concrete screen, not SceneRoot, so
  // each screen class has its own entry.
  const std::type_index type(typeid(*this));
  auto& registry = Registry();
  auto self = engine::Ref<SceneRoot>(this);
  // Replacing the entry in place keeps one per type, even when a dead root's entry is still there.
  auto found = std::find_if(registry.begin(), registry.end(), [&](const Entry& e) { return e.type == type; });
  if (found != registry.end())
    found->root = self;
  else
    registry.push_back({type, self});
  RegistryChangedSignal().Dispatch();
}

void SceneRoot::Unregister() {
  const std::type_index type(typeid(*this));
  // Only this root's own entry goes: a refused second root must not take the first one's.
  const auto before = Registry().size();
  std::erase_if(Registry(), [&](const Entry& e) { return e.type == type && e.root.address() == this; });
  if (Registry().size() != before) RegistryChangedSignal().Dispatch();
}

void SceneRoot::AssignUiCamera() {
  auto canvas = GetComponentInChildren<engine::Canvas>();
  // A canvas that already has a camera keeps it; with no holder the camera stays unset.
  if (!canvas || canvas->worldCamera) return;
  if (auto holder = DontEverDestroyServices::FindInstance()) canvas->worldCamera = holder->UiCamera;
}

void SceneRoot::Awake() {
  // Checked before Register, which would replace the first root's entry without complaint; the
  // throw also skips the font localizer and the camera.
  if (GetInstance(std::type_index(typeid(*this))))
    throw engine::EngineException("SceneRoot already registered: " + TypeFullName());
  Register();
  gameObject().AddComponent<LabelFontsLocalizer>();
  AssignUiCamera();
}

void SceneRoot::OnDestroy() { Unregister(); }
