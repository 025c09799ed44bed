#pragma once
// The type-erased side of a board asset proxy: what the loader and registry see. The
// asset travels as std::any holding the proxy's AssetHandle.
#include <any>
#include <string>

#include "engine/core/game_object.h"
#include "puzzle_engine/assets/asset_types.h"

class IProxy {
 public:
  virtual ~IProxy() = default;
  // Full name of the asset type.
  virtual std::string type() const = 0;
  virtual AssetKind kind() const = 0;
  virtual const std::string& assetId() const = 0;
  virtual void assetId(std::string value) = 0;
  virtual const std::string& extension() const = 0;
  virtual void extension(std::string value) = 0;
  virtual const std::string& assetBundleName() const = 0;
  virtual void assetBundleName(std::string value) = 0;
  virtual bool ignoreAssetNotFound() const = 0;
  virtual void ignoreAssetNotFound(bool value) = 0;
  virtual const std::string& key() const = 0;
  virtual bool finishedLoading() const = 0;
  // An empty any (or an empty handle) sets "no asset"; InvalidCastException when the
  // value is not this proxy's handle type.
  virtual void SetAsset(const std::any& asset) = 0;
  virtual std::any GetAsset() const = 0;
  // Whether the value is this proxy's handle type (an empty any always is).
  virtual bool Accepts(const std::any& asset) const = 0;
  // The value's type name for messages.
  static std::string TypeOf(const std::any& asset);
  // For component proxies: the component of this type on a scene object (empty when none).
  virtual std::any FromSceneNode(const engine::Ref<engine::GameObject>& node) const = 0;
  // For component proxies: the scene object of a held component.
  virtual engine::Ref<engine::GameObject> SceneNodeOf(const std::any& asset) const = 0;
  virtual bool HasAsset() const = 0;
};
