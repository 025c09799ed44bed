#pragma once
// Object templates by key from the scene's blueprint collection, cached per key and type
// for the whole run (a cached blueprint that has since been destroyed is looked up again),
// and copies of them under a parent. Copies keep the blueprint's local placement under
// their parent; the overloads with a position and rotation set those afterwards (an
// all-zero rotation, which callers pass, counts as none).
#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/util/ordered_map.h"

class BlueprintLoader {
 public:
  // True from the start and nothing in the game changes it; with it off, LoadLater hands
  // out one unloaded proxy per key and type from proxyPool (tests switch it).
  static inline bool loadProxiesImmediately = true;

  static std::string GetKey(const std::string& key, const std::string& type) { return key + type; }

  // KeyNotFoundException "Blueprint with key <key><type> is not existing." or
  // MissingComponentException "... does not contain a component of type <short name>".
  template <class T>
  static engine::Ref<T> Load(const std::string& key);
  static engine::Ref<engine::GameObject> Load(const std::string& key) { return Load<engine::GameObject>(key); }

  // With loadProxiesImmediately: a new proxy holding the blueprint, finished at once (not
  // in the asset registry). Without: the pooled proxy of the key and type, unloaded.
  template <class T>
  static std::shared_ptr<AssetProxy<T>> LoadLater(const std::string& key) {
    if (!loadProxiesImmediately) {
      const std::string cacheKey = GetKey(key, engine::FullTypeName<T>());
      if (auto* pooled = proxyPool().Find(cacheKey)) return std::static_pointer_cast<AssetProxy<T>>(*pooled);
      auto proxy = std::make_shared<AssetProxy<T>>(key, "");
      proxyPool().Set(cacheKey, proxy);
      return proxy;
    }
    auto proxy = std::make_shared<AssetProxy<T>>(key, "");
    proxy->SetAsset(Load<T>(key));
    return proxy;
  }
  static std::shared_ptr<AssetProxy<engine::GameObject>> LoadLater(const std::string& key) {
    return LoadLater<engine::GameObject>(key);
  }

  // From a key, falling back to another key when the first fails in any way.
  template <class T>
  static engine::Ref<T> Create(const std::string& key, const std::string& fallbackKey, engine::GameObject* parent,
                               engine::Vector3 localPosition, engine::Quaternion localRotation) {
    engine::Ref<T> blueprint;
    try {
      blueprint = Load<T>(key);
    } catch (const std::exception&) {
      blueprint = Load<T>(fallbackKey);
    }
    return Create<T>(*blueprint, parent, localPosition, localRotation);
  }
  // From a key; any failure logs "Failed to load blueprint <key>" and answers nothing.
  template <class T>
  static engine::Ref<T> Create(const std::string& key, engine::GameObject* parent, engine::Vector3 localPosition,
                               engine::Quaternion localRotation) {
    try {
      return Create<T>(*Load<T>(key), parent, localPosition, localRotation);
    } catch (const std::exception&) {
      engine::Log::Error("Failed to load blueprint " + key);
      return {};
    }
  }
  template <class T>
  static engine::Ref<T> Create(const T& blueprint, engine::GameObject* parent) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return engine::Instantiate(blueprint, parent ? &parent->transform() : nullptr);
    else
      return engine::Instantiate(blueprint, parent ? &parent->transform() : nullptr);
  }
  template <class T>
  static engine::Ref<T> Create(const T& blueprint, engine::GameObject* parent, engine::Vector3 localPosition,
                               engine::Quaternion localRotation) {
    engine::Ref<T> copy = Create<T>(blueprint, parent);
    if (copy) Place(NodeOf(*copy), localPosition, localRotation);
    return copy;
  }
  // A new empty object named after T under parent, with a new T.
  template <class T>
  static engine::Ref<T> Create(engine::GameObject* parent) {
    auto node = engine::GameObject::Create(engine::ShortTypeName<T>());
    if (parent) node->SetParent(parent, false);
    return node->template AddComponent<T>();
  }

  static engine::Ref<engine::GameObject> CreateSceneNode(const engine::GameObject& blueprint,
                                                         engine::GameObject* parent) {
    return Create<engine::GameObject>(blueprint, parent);
  }
  static engine::Ref<engine::GameObject> CreateSceneNode(const std::string& key, engine::GameObject* parent) {
    return Create<engine::GameObject>(*Load(key), parent);
  }
  static engine::Ref<engine::GameObject> CreateSceneNode(const engine::GameObject& blueprint,
                                                         engine::GameObject* parent, engine::Vector3 localPosition,
                                                         engine::Quaternion localRotation) {
    return Create<engine::GameObject>(blueprint, parent, localPosition, localRotation);
  }
  static engine::Ref<engine::GameObject> CreateSceneNode(const std::string& key, engine::GameObject* parent,
                                                         engine::Vector3 localPosition,
                                                         engine::Quaternion localRotation) {
    return Create<engine::GameObject>(*Load(key), parent, localPosition, localRotation);
  }

  static void DestroyChildren(engine::GameObject& node);
  static void DestroyChildren(engine::Component& behaviour) { DestroyChildren(behaviour.gameObject()); }
  static void DeleteChildren(engine::GameObject& node) { DestroyChildren(node); }
  static void Destroy(engine::GameObject& node) { engine::Object::Destroy(&node); }
  static void Destroy(engine::Component& behaviour) { engine::Object::Destroy(&behaviour.gameObject()); }

  // Drops the cached blueprints of a key, whatever type they were loaded as.
  static void Release(const std::string& key);
  // The proxies LoadLater handed out while proxies were not loaded immediately, by cache
  // key (a key's type is part of it, so the cast back is exact).
  static OrderedMap<std::string, std::shared_ptr<IProxy>>& proxyPool();
  // Forgets the caches and the collection instance (tests only).
  static void ResetForTests();

  // The all-zero rotation callers pass is taken as no rotation.
  static engine::Quaternion Rotation(engine::Quaternion q) {
    return (q.x == 0.f && q.y == 0.f && q.z == 0.f && q.w == 0.f) ? engine::Quaternion::identity() : q;
  }

 private:
  static std::map<std::string, std::any>& cache();
  static std::map<std::string, std::string>& cacheKeys();  // cache key -> blueprint key
  static engine::GameObject& NodeOf(engine::GameObject& node) { return node; }
  static engine::GameObject& NodeOf(engine::Component& component) { return component.gameObject(); }
  static void Place(engine::GameObject& node, engine::Vector3 localPosition, engine::Quaternion localRotation) {
    node.transform().SetLocalPositionAndRotation(localPosition, Rotation(localRotation));
  }
};

template <class T>
engine::Ref<T> BlueprintLoader::Load(const std::string& key) {
  const std::string cacheKey = GetKey(key, engine::FullTypeName<T>());
  if (auto it = cache().find(cacheKey); it != cache().end()) {
    if (auto cached = std::any_cast<engine::Ref<T>>(it->second)) return cached;
    cache().erase(it);  // its scene is gone
  }
  engine::Ref<engine::GameObject> blueprint = BlueprintCollection::ObjectByKey(key);
  if (!blueprint) throw engine::KeyNotFoundException("Blueprint with key " + cacheKey + " is not existing.");
  engine::Ref<T> found;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    found = blueprint;
  else
    found = blueprint->template GetComponent<T>();
  if (!found)
    throw engine::MissingComponentException("Blueprint with key " + cacheKey +
                                            " does not contain a component of type " + engine::ShortTypeName<T>());
  cache()[cacheKey] = found;
  cacheKeys()[cacheKey] = key;
  return found;
}
