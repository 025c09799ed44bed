#pragma once
// The legal-terms consent. The accepted version is kept on the device (the preferences),
// so a consent given once holds across soft restarts and later runs; made with the
// platform's key-value store it is copied there too.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/platform/player_prefs.h"

class ITermsStore {
 public:
  virtual ~ITermsStore() = default;
  virtual void StoreAcceptedVersion(std::int64_t version) = 0;
};

class Terms {
 public:
  static constexpr const char* AcceptedVersionKey = "VyxTermsAcceptedVersion";

  Terms() = default;
  explicit Terms(ITermsStore* store) : store_(store) {}

  bool HasAccepted(std::int64_t version) const { return Accepted() == version; }
  // Only a higher version replaces the accepted one.
  void SaveVersion(std::int64_t version) {
    if (version <= Accepted()) return;
    auto& prefs = engine::PlayerPrefs::Instance();
    prefs.SetString(AcceptedVersionKey, std::to_string(version));
    prefs.Save();
  }
  void OnAccepted(std::int64_t version) {
    SaveVersion(version);
    if (store_) store_->StoreAcceptedVersion(Accepted());
  }
  std::int64_t Accepted() const {
    const std::string text = engine::PlayerPrefs::Instance().GetString(AcceptedVersionKey, "0");
    try {
      return std::stoll(text);
    } catch (const std::exception&) {
      return 0;  // an unreadable value counts as never accepted: the consent is asked again
    }
  }

 private:
  ITermsStore* store_ = nullptr;
};
