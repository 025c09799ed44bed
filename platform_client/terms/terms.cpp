#include "platform_client/terms/terms.h"

#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "platform_client/authentication/vyx.h"

Terms::Terms(std::shared_ptr<IVyxKeyValueStore> keyValueStore) : _keyValueStore(std::move(keyValueStore)) {}

TermsState Terms::GetState() {
  auto& prefs = engine::PlayerPrefs::Instance();
  const std::string key = PreferenceKey();
  const std::string text = prefs.GetString(key);
  std::string error;
  if (auto state = TermsState::TryFromJson(text, error)) return *state;
  // Kept aside once and cleared, so the warning comes once and the text is never lost.
  engine::Log::Warning("LegalTerms: could not read the consent state, kept under " + UnreadableKey() + ": " + error);
  prefs.SetString(UnreadableKey(), text);
  prefs.DeleteKey(key);
  prefs.Save();
  return {};
}

bool Terms::HasAccepted(std::int64_t version) { return GetState().accepted_version == version; }

void Terms::SaveVersion(std::int64_t version) {
  if (GetState().accepted_version >= version) return;
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.SetString(PreferenceKey(), TermsState{version}.ToJson());
  prefs.Save();
}

void Terms::OnAccepted(std::int64_t version) {
  SaveVersion(version);
  SyncStateToVyx();
}

bool Terms::CanReachBucket() const {
  return _keyValueStore && VYX::Authentication() && VYX::Authentication()->IsAuthenticated();
}

void Terms::FetchState() {
  if (!CanReachBucket()) return;
}

void Terms::SyncStateToVyx() {
  if (!CanReachBucket()) return;
}

void Terms::DebugReset() {
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.DeleteKey(PreferenceKey());
  prefs.Save();
  if (!CanReachBucket()) return;
}
