#pragma once
// Hands a text, or an image with a text, to the platform's share sheet.
#include <memory>
#include <optional>
#include <string>

#include "sdk/native_plugin/native_plugin.h"

namespace Zintu::NativeShare {

class INativeShareService {
 public:
  virtual ~INativeShareService() = default;
  virtual void ShareImage(const std::string& message, const std::string& imagePath, const std::string& url,
                          const std::string& subject) = 0;
  virtual void ShareUrl(const std::string& message, const std::string& url, const std::string& subject) = 0;
};

// Writes what it was asked to share and shares nothing.
class DefaultNativeShareService : public INativeShareService {
 public:
  void ShareImage(const std::string& message, const std::string& imagePath, const std::string& url,
                  const std::string& subject) override;
  void ShareUrl(const std::string& message, const std::string& url, const std::string& subject) override;
};

// The desktop: the default lines, then the address opened through the engine's URL opener
// (http and https only; anything else opens nothing and is logged there).
class DesktopNativeShareService : public DefaultNativeShareService {
 public:
  void ShareImage(const std::string& message, const std::string& imagePath, const std::string& url,
                  const std::string& subject) override;
  void ShareUrl(const std::string& message, const std::string& url, const std::string& subject) override;
};

// The phone's send intents through the native plug-in bridge. The url argument is never
// sent: a caller that wants the address shared puts it into the message.
class AndroidNativeShareService : public INativeShareService {
 public:
  static constexpr const char* IntentClass = "android.content.Intent";
  static constexpr const char* UriClass = "android.net.Uri";
  static constexpr const char* ActivityClass = "com.zintu.player.CurrentActivity";
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* EXTRA_STREAM = "android.intent.extra.STREAM";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
  static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
  void ShareImage(const std::string& message, const std::string& imagePath, const std::string& url,
                  const std::string& subject) override;
  void ShareUrl(const std::string& message, const std::string& url, const std::string& subject) override;

 private:
  sdk::PluginObjectRef Activity();
  std::optional<sdk::PluginObjectRef> activity_;
};

struct ZTNativeSharingConfig {
  std::string Message;
  std::string Url;
  std::string Image;
  std::string Subject;
};

// The phone-maker's native entry point; empty here.
inline void ZTNativeShareInvoke(const ZTNativeSharingConfig& /*config*/) {}

class iOSNativeShareService : public INativeShareService {
 public:
  void ShareImage(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  void ShareUrl(const std::string&, const std::string&, const std::string&) override {}
};

// Forwards both operations to the implementation made at construction (the desktop one
// here), or the one given.
class NativeShareService : public INativeShareService {
 public:
  NativeShareService();
  explicit NativeShareService(std::shared_ptr<INativeShareService> implementation)
      : implementation_(std::move(implementation)) {}
  void ShareImage(const std::string& message, const std::string& imagePath, const std::string& url,
                  const std::string& subject) override {
    implementation_->ShareImage(message, imagePath, url, subject);
  }
  void ShareUrl(const std::string& message, const std::string& url, const std::string& subject) override {
    implementation_->ShareUrl(message, url, subject);
  }

 private:
  std::shared_ptr<INativeShareService> implementation_;
};

}  // namespace Zintu::NativeShare
