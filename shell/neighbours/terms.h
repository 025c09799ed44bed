#pragma once
// The legal-terms consent as the shell and the economy use it. The service platform client
// implements it (platform_client/terms: the accepted version kept in the preferences, copied
// to the platform's key-value store when it has one); the launcher installs its factory.
#include <cstdint>

class ITerms {
 public:
  virtual ~ITerms() = default;
  // True when the accepted version is exactly this one.
  virtual bool HasAccepted(std::int64_t version) = 0;
  // Stores the version when it is higher than the accepted one; otherwise nothing.
  virtual void SaveVersion(std::int64_t version) = 0;
  // SaveVersion, then the copy to the platform's key-value store (when there is one).
  virtual void OnAccepted(std::int64_t version) = 0;
  // Forgets the accepted version (developer cheats).
  virtual void DebugReset() = 0;
};

// Until a factory is installed: nothing accepted but version 0, and nothing kept.
class NeutralTerms final : public ITerms {
 public:
  bool HasAccepted(std::int64_t version) override { return version == 0; }
  void SaveVersion(std::int64_t) override {}
  void OnAccepted(std::int64_t) override {}
  void DebugReset() override {}
};
