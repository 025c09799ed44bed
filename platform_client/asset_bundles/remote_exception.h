#pragma once
// Download failures of the bundle transport: the request failed (status, error text and
// address) or what arrived does not open as a bundle.
#include <string>
#include <string_view>

#include "engine/runtime/exceptions.h"

namespace Zintu::Services::AssetBundleManager {

class RemoteException : public engine::Exception {
 public:
  explicit RemoteException(std::string statusText)
      : engine::Exception("RemoteException " + statusText), _statusText(std::move(statusText)) {}
  std::string_view TypeName() const override { return "Zintu.Services.AssetBundleManager.RemoteException"; }
  const std::string& StatusText() const { return _statusText; }

 protected:
  // For subclasses with a message of their own.
  RemoteException(std::string statusText, std::string message)
      : engine::Exception(std::move(message)), _statusText(std::move(statusText)) {}

 private:
  std::string _statusText;
};

// Part of the family; nothing raises it.
class TimeoutRemoteException : public RemoteException {
 public:
  explicit TimeoutRemoteException(std::string message) : RemoteException(std::move(message)) {}
  std::string_view TypeName() const override { return "Zintu.Services.AssetBundleManager.TimeoutRemoteException"; }
};

class WwwErrorException : public RemoteException {
 public:
  // "{status} - {error}: {address}".
  WwwErrorException(long statusCode, std::string errorText, std::string url);
  WwwErrorException(std::string errorText, std::string url) : WwwErrorException(0, std::move(errorText), std::move(url)) {}
  std::string_view TypeName() const override { return "Zintu.Services.AssetBundleManager.WwwErrorException"; }

  std::string ErrorReason;  // never filled
  const std::string& OrigErrorText() const { return _origErrorText; }
  long StatusCode() const { return _statusCode; }
  const std::string& Url() const { return _url; }
  std::string ToString() const { return message_; }

 private:
  std::string _origErrorText;
  long _statusCode = 0;
  std::string _url;
};

// A finished download whose content does not open as a bundle.
class AssetBundleLoadException : public WwwErrorException {
 public:
  AssetBundleLoadException(std::string errorText, std::string url)
      : WwwErrorException(std::move(errorText), std::move(url)) {}
  std::string_view TypeName() const override { return "Zintu.Services.AssetBundleManager.AssetBundleLoadException"; }
};

}  // namespace Zintu::Services::AssetBundleManager
