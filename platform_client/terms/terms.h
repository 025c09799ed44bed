#pragma once
// The legal-terms consent: the highest accepted terms version in the preference
// "Zintu.Legal.z_consent", raised only by a newer acceptance; with a key-value store of the
// service platform (this game makes none) it is also mirrored to the "z_consent" bucket.
//
// A stored value that cannot be read counts as nothing accepted. It is never silently
// lost: the first read keeps it under "Zintu.Legal.z_consent.unreadable", reports it once
// and clears the entry, so the consent is asked again.
#include <cstdint>
#include <memory>
#include <string>

#include "platform_client/key_value/i_vyx_key_value_store.h"
#include "platform_client/terms/terms_state.h"
#include "shell/neighbours/terms.h"

class Terms final : public ITerms {
 public:
  static constexpr const char* PREFIX = "Zintu.Legal.";
  static std::string PreferenceKey() { return std::string(PREFIX) + TermsState::BUCKET_NAME; }
  static std::string UnreadableKey() { return PreferenceKey() + ".unreadable"; }

  explicit Terms(std::shared_ptr<IVyxKeyValueStore> keyValueStore = nullptr);

  static TermsState GetState();

  bool HasAccepted(std::int64_t version) override;
  void SaveVersion(std::int64_t version) override;
  void OnAccepted(std::int64_t version) override;
  // Starts reading the bucket, which raises the local version to the bucket's (signed in,
  // with a store only); a failure is a warning.
  void FetchState();
  // Starts writing the local state to the bucket, a conflict keeping the higher version
  // (signed in, with a store only); a failure is a warning.
  void SyncStateToVyx();
  void DebugReset() override;

 private:
  bool CanReachBucket() const;

  std::shared_ptr<IVyxKeyValueStore> _keyValueStore;
};
