#pragma once
// Failures of the asset bundle manager that callers tell apart: the board's bundle loader
// treats a missing asset as "no asset" and lets every other failure through. The service
// platform client raises these; its further failures derive from AssetBundleException.
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/exceptions.h"

class AssetBundleException : public engine::Exception {
 public:
  AssetBundleException(std::string assetBundle, std::optional<std::string> assetPath = std::nullopt,
                       std::optional<std::string> userInfo = std::nullopt);

  // "bundle:<name>", then ", path:<path>" and ", userInfo:<info>" for the parts given.
  static std::string FormatMessage(std::string_view assetBundle, const std::optional<std::string>& assetPath,
                                   const std::optional<std::string>& userInfo);

  std::string_view TypeName() const override { return "Zintu.Services.AssetBundleManager.AssetBundleException"; }
  const std::string& AssetBundle() const { return _assetBundle; }
  const std::optional<std::string>& AssetPath() const { return _assetPath; }
  const std::optional<std::string>& UserInfo() const { return _userInfo; }

 private:
  std::string _assetBundle;
  std::optional<std::string> _assetPath;
  std::optional<std::string> _userInfo;
};

// The bundle holds no asset under that path.
class AssetNotFoundException : public AssetBundleException {
 public:
  AssetNotFoundException(std::string assetBundle, std::string assetPath)
      : AssetBundleException(std::move(assetBundle), std::move(assetPath)) {}
  std::string_view TypeName() const override { return "Zintu.Services.AssetBundleManager.AssetNotFoundException"; }
};

// The bundle holds the path, but not as the asked type; the user info is the type's name.
class AssetInvalidContentException : public AssetBundleException {
 public:
  AssetInvalidContentException(std::string assetBundle, std::string assetPath, std::string contentType)
      : AssetBundleException(std::move(assetBundle), std::move(assetPath), std::move(contentType)) {}
  std::string_view TypeName() const override {
    return "Zintu.Services.AssetBundleManager.AssetInvalidContentException";
  }
};

// A synchronous load found the bundle (or one of its dependencies) not loaded.
class AssetBundleNotLoadedException : public AssetBundleException {
 public:
  AssetBundleNotLoadedException(std::string assetBundle, std::string assetPath)
      : AssetBundleException(std::move(assetBundle), std::move(assetPath)) {}
  std::string_view TypeName() const override {
    return "Zintu.Services.AssetBundleManager.AssetBundleNotLoadedException";
  }
};

// No resolver knows the bundle name.
class AssetBundleNotFoundException : public AssetBundleException {
 public:
  explicit AssetBundleNotFoundException(std::string assetBundle) : AssetBundleException(std::move(assetBundle)) {}
  std::string_view TypeName() const override {
    return "Zintu.Services.AssetBundleManager.AssetBundleNotFoundException";
  }
};

// Part of the family; nothing raises it.
class CorruptAssetBundleException : public AssetBundleException {
 public:
  explicit CorruptAssetBundleException(std::string assetBundle) : AssetBundleException(std::move(assetBundle)) {}
  std::string_view TypeName() const override {
    return "Zintu.Services.AssetBundleManager.CorruptAssetBundleException";
  }
};

// The manager could not be set up; the reason is the message. Nothing raises it.
class ABMInitialisationException : public engine::Exception {
 public:
  explicit ABMInitialisationException(std::string reason) : engine::Exception(std::move(reason)) {}
  std::string_view TypeName() const override { return "Zintu.Services.AssetBundleManager.ABMInitialisationException"; }
};
