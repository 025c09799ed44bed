/*
 * Keeps the accepted terms version in the player preferences and mirrors it to a bucket of the
 * key-value store. The preference is the working copy: acceptances are written there first, and
 * the bucket is then written or read by routines that run on over later frames. Those routines are
 * free functions that hold the store themselves and touch the local state through static methods,
 * so they do not depend on the Terms object that started them. Local saving raises the version and
 * never lowers it; DebugReset is the way back to zero.
 */
#include "platform_client/terms/terms.h"

#include "engine/core/coroutine.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform_client/authentication/vyx.h"
#include "platform_client/key_value/i_vyx_key_value_store.h"
#include "platform_client/records/vyx_rich_data.h"

namespace {

// Raises the stored version; the routines below use it, as the Terms object may be gone
// (a soft restart) by the time their answer comes.
void RaiseStoredVersion(std::int64_t version) {
  // With 3 stored, 2 and 3 change nothing and 4 is written. GetState also moves unreadable text
  // aside here, before SetString would overwrite it.
  if (Terms::GetState().accepted_version >= version) return;
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.SetString(Terms::PreferenceKey(), TermsState{version}.ToJson());
  prefs.Save();
}

engine::Coroutine ReadBucket(std::shared_ptr<IVyxKeyValueStore> store) {
  VyxReadResult result;
  try {
    auto read = store->ReadFromBucket(TermsState::BUCKET_NAME, std::nullopt, TermsState::VYX_FETCH_TIMEOUT);
    while (read->MoveNext()) co_yield read->Current();
    // The typed result is taken once MoveNext has returned false, when the read has finished.
    result = read->TypedCurrent();
  } catch (...) {
    engine::Log::Warning("LegalTerms: failed reading Terms bucket: " + engine::ExceptionMessage(std::current_exception()));
    co_return;
  }
  // A record of another format, older or newer, is ignored without a warning, and so is one
  // without data.
  if (!result.Data || result.Data->FormatVersion() != TermsState::FORMAT_VERSION || !result.Data->Data()) co_return;
  const TermsState remote = TermsState::FromJsonOrDefault(*result.Data->Data());
  // Differing is not enough to change anything: with 3 stored and 2 in the bucket,
  // RaiseStoredVersion returns early.
  if (remote.accepted_version != Terms::GetState().accepted_version) RaiseStoredVersion(remote.accepted_version);
}

engine::Coroutine WriteBucket(std::shared_ptr<IVyxKeyValueStore> store, std::string json, VyxMergeHandler merge,
                              std::string failure) {
  try {
    auto write = store->WriteJsonToBucket(TermsState::BUCKET_NAME, std::move(json), TermsState::FORMAT_VERSION,
                                          std::move(merge), std::nullopt);
    while (write->MoveNext()) co_yield write->Current();
    // An answer without success logs the plain failure text; an exception adds its message after
    // it.
    if (!write->TypedCurrent().Success) engine::Log::Warning(failure);
  } catch (...) {
    engine::Log::Warning(failure + ": " + engine::ExceptionMessage(std::current_exception()));
  }
}

}  // namespace

Terms::Terms(std::shared_ptr<IVyxKeyValueStore> keyValueStore) : _keyValueStore(std::move(keyValueStore)) {}

TermsState Terms::GetState() {
  auto& prefs = engine::PlayerPrefs::Instance();
  const std::string key = PreferenceKey();
  const std::string text = prefs.GetString(key);
  std::string error;
  if (auto state = TermsState::TryFromJson(text, error)) return *state;
  // Kept aside once and cleared, so the warning comes once and the text is never lost.
  engine::Log::Warning("LegalTerms: could not read the consent state, kept under " + UnreadableKey() + ": " + error);
  // The copy is set before the original is deleted, and one Save writes both changes.
  prefs.SetString(UnreadableKey(), text);
  prefs.DeleteKey(key);
  prefs.Save();
  return {};
}

// Compares for equality, so with 4 stored, version 3 does not count as accepted.
bool Terms::HasAccepted(std::int64_t version) { return GetState().accepted_version == version; }

void Terms::SaveVersion(std::int64_t version) { RaiseStoredVersion(version); }

void Terms::OnAccepted(std::int64_t version) {
  // Saving comes first because SyncStateToVyx sends whatever GetState then returns.
  SaveVersion(version);
  SyncStateToVyx();
}

bool Terms::CanReachBucket() const {
  return _keyValueStore && VYX::Authentication() && VYX::Authentication()->IsAuthenticated();
}

void Terms::FetchState() {
  if (!CanReachBucket()) return;
  CoroutineRunner::StartRoutine(ReadBucket(_keyValueStore).Share());
}

void Terms::SyncStateToVyx() {
  if (!CanReachBucket()) return;
  // The JSON is taken now, so a later acceptance is not part of this write. What the merge yields
  // goes to the bucket, not back into the preference.
  CoroutineRunner::StartRoutine(
      WriteBucket(_keyValueStore, GetState().ToJson(), TermsState::MergeHandler, "LegalTerms: failed writing Terms bucket")
          .Share());
}

void Terms::DebugReset() {
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.DeleteKey(PreferenceKey());
  prefs.Save();
  if (!CanReachBucket()) return;
  // MergeHandler would keep the higher bucket version and undo the reset; returning the local
  // record lets version 0 win.
  auto keepLocal = [](std::shared_ptr<IVyxData> mine, std::shared_ptr<IVyxData>) { return mine; };
  CoroutineRunner::StartRoutine(
      WriteBucket(_keyValueStore, TermsState{}.ToJson(), keepLocal, "LegalTerms: failed resetting Terms bucket")
          .Share());
}
