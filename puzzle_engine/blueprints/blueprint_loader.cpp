/*
 * Holds the state behind the blueprint templates and the scene's collection. A collection makes
 * itself current on waking; the loader's Load asks it for a key and stores the result per key and
 * type, with a second map leading from each cache entry back to its blueprint key. Release uses
 * that map to find the entries to drop.
 */
#include "puzzle_engine/blueprints/blueprint_loader.h"

#include <vector>

#include "engine/core/transform.h"

namespace {

engine::Ref<BlueprintCollection>& CurrentCollection() {
  static engine::Ref<BlueprintCollection> instance;
  return instance;
}

}  // namespace

void BlueprintCollection::Awake() {
  // GetComponent turns this object into a Ref, which reads as empty once the collection is
  // destroyed.
  CurrentCollection() = GetComponent<BlueprintCollection>();
}

bool BlueprintCollection::HasKey(const std::string& key) const {
  for (const auto& entry : _availableBlueprints)
    if (entry.Key == key) return true;
  return false;
}

engine::Ref<engine::GameObject> BlueprintCollection::GetObjectByKey(const std::string& key) const {
  for (const auto& entry : _availableBlueprints)
    if (entry.Key == key) return entry.Blueprint;
  return {};
}

engine::Ref<BlueprintCollection> BlueprintCollection::Instance() { return CurrentCollection(); }

engine::Ref<engine::GameObject> BlueprintCollection::ObjectByKey(const std::string& key) {
  auto instance = CurrentCollection();
  // Also true when a collection did wake but has since been destroyed with its scene.
  if (!instance)
    throw engine::NullReferenceException(
        "BlueprintCollection instance not found - have you added an BlueprintCollection to your scene?");
  return instance->GetObjectByKey(key);
}

void BlueprintCollection::ResetForTests() { CurrentCollection() = {}; }

std::map<std::string, std::any>& BlueprintLoader::cache() {
  static std::map<std::string, std::any> blueprints;
  return blueprints;
}

std::map<std::string, std::string>& BlueprintLoader::cacheKeys() {
  static std::map<std::string, std::string> keys;
  return keys;
}

OrderedMap<std::string, std::shared_ptr<IProxy>>& BlueprintLoader::proxyPool() {
  static OrderedMap<std::string, std::shared_ptr<IProxy>> proxies;
  return proxies;
}

void BlueprintLoader::Release(const std::string& key) {
  for (auto it = cacheKeys().begin(); it != cacheKeys().end();) {
    // A key loaded as both GameObject and EntityView has two entries, and both go. Pooled proxies
    // stay.
    if (it->second == key) {
      // The cache entry goes first, because it->first is no longer valid once the key entry is
      // erased.
      cache().erase(it->first);
      it = cacheKeys().erase(it);
    } else {
      ++it;
    }
  }
}

void BlueprintLoader::ResetForTests() {
  cache().clear();
  cacheKeys().clear();
  proxyPool() = {};
  BlueprintCollection::ResetForTests();
}

void BlueprintLoader::DestroyChildren(engine::GameObject& node) {
  // Works on a copy of the list, so changes to the parent's children cannot disturb the loop.
  std::vector<engine::Transform*> children = node.transform().children();
  for (engine::Transform* child : children) engine::Object::Destroy(&child->gameObject());
}
