/*
 * Holds one asset together with the names that identify it and a flag telling whether loading has
 * ended. The loader works through the type-erased IProxy calls, where the asset is a std::any,
 * while board code reads the typed handle. Both SetAsset overloads end in the typed one, which
 * marks the proxy finished. The key is built on first use, so id and extension should be settled
 * before registration.
 */
#pragma once
// The typed handle of one board asset, registered by key in the asset loader's registry
// (asset_loader.h). The key is the asset id, the extension and the type's full name.
#include <any>
#include <string>
#include <utility>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "puzzle_engine/assets/iproxy.h"

// Declared here because asset_loader.h includes this header, so the proxy can build its key
// without including the loader.
std::string AssetLoaderKey(const std::string& id, const std::string& extension, const std::string& type);

template <class T>
class AssetProxy final : public IProxy {
 public:
  using Handle = AssetHandle<T>;

  std::string assetIdValue;
  std::string extensionValue;
  Handle asset{};
  // True once a load has ended, even if it found nothing; HasAsset tells whether there is an
  // asset.
  bool finishedLoadingValue = false;
  bool ignoreAssetNotFoundValue = false;
  std::string assetBundleNameValue;

  AssetProxy() = default;
  AssetProxy(std::string id, std::string ext, bool ignoreMissing = false)
      : assetIdValue(std::move(id)), extensionValue(std::move(ext)), ignoreAssetNotFoundValue(ignoreMissing) {}

  void SetAsset(Handle value) {
    asset = std::move(value);
    finishedLoadingValue = true;
  }
  Handle GetAssetTyped() const { return asset; }

  // The asset; InvalidOperationException while it has not finished loading.
  Handle Get() const {
    // Guards against reading too early only: a finished proxy without an asset returns an empty
    // handle. Reading the asset field directly skips this check.
    if (!finishedLoadingValue)
      throw engine::InvalidOperationException(engine::Format(
          "Asset {0} (type: {1}) hasn't finished loading. Make sure to load asset before accessing it.", assetIdValue,
          type()));
    return asset;
  }
  // Goes through Get, so an implicit conversion can throw as well.
  operator Handle() const { return Get(); }

  std::string type() const override { return engine::FullTypeName<T>(); }
  AssetKind kind() const override { return AssetKindOf<T>(); }
  const std::string& assetId() const override { return assetIdValue; }
  void assetId(std::string value) override { assetIdValue = std::move(value); }
  const std::string& extension() const override { return extensionValue; }
  void extension(std::string value) override { extensionValue = std::move(value); }
  const std::string& assetBundleName() const override { return assetBundleNameValue; }
  void assetBundleName(std::string value) override { assetBundleNameValue = std::move(value); }
  bool ignoreAssetNotFound() const override { return ignoreAssetNotFoundValue; }
  void ignoreAssetNotFound(bool value) override { ignoreAssetNotFoundValue = value; }
  const std::string& key() const override {
    // Later changes to id or extension do not alter a key already built, so Release still finds
    // the entry under the key it was registered with.
    if (key_.empty()) key_ = AssetLoaderKey(assetIdValue, extensionValue, type());
    return key_;
  }
  bool finishedLoading() const override { return finishedLoadingValue; }
  bool HasAsset() const override { return static_cast<bool>(asset); }

  // The type must match exactly: a handle to a derived component or a shared_ptr to a non-const
  // sprite is refused.
  bool Accepts(const std::any& value) const override { return !value.has_value() || value.type() == typeid(Handle); }
  void SetAsset(const std::any& value) override {
    if (!Accepts(value)) throw engine::InvalidCastException("Unable to cast " + TypeOf(value) + " to " + type() + ".");
    SetAsset(value.has_value() ? std::any_cast<Handle>(value) : Handle{});
  }
  // An empty handle becomes an empty any, so callers can test has_value instead of knowing the
  // handle type.
  std::any GetAsset() const override { return asset ? std::any(asset) : std::any(); }

  std::any FromSceneNode(const engine::Ref<engine::GameObject>& node) const override {
    if constexpr (AssetKindOf<T>() == AssetKind::Component) {
      if (node)
        if (auto component = node->template GetComponent<T>()) return std::any(component);
    } else if constexpr (AssetKindOf<T>() == AssetKind::SceneNode) {
      if (node) return std::any(node);
    }
    return {};
  }
  engine::Ref<engine::GameObject> SceneNodeOf(const std::any& value) const override {
    if constexpr (AssetKindOf<T>() == AssetKind::Component) {
      // The type is compared first so that any_cast cannot throw; a foreign or empty value gives
      // an empty reference.
      if (value.type() == typeid(Handle))
        if (auto component = std::any_cast<Handle>(value)) return component->gameObjectRef();
    }
    return {};
  }

 private:
  mutable std::string key_;  // computed on first use and kept
};
