/*
 * Stores one signed record per configuration version and mirrors its hash and strings in members
 * for the getters. A successful Read or Write refreshes the mirrors, while Delete and SetAside
 * clear them. Whatever is wrong with a stored copy, Read ends in SetAside and gives nothing.
 */
#include "platform_client/config/persistent_source.h"

#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/utilities/log.h"
#include "platform_client/authentication/vyx_credentials_storage.h"
#include "platform_client/storage/util_storage.h"
#include "platform_client/storage/vyx_signed_storage.h"

namespace {
constexpr const char* kLogTag = "VyxConfigService";

std::optional<std::string> Entry(const VyxMetaData& meta, std::string_view key) {
  const std::string* value = meta.Find(key);
  if (!value) return std::nullopt;
  return *value;
}
}  // namespace

PersistentSource::PersistentSource(std::string configVersion, std::shared_ptr<IVyxStorage> storage,
                                   std::string signingKey)
    : fileName_(std::string(CONFIGS_FILENAME) + "-" + configVersion + ".json") {
  // Noted before storage is filled in, because the way of setting a copy aside depends on it.
  const bool defaultStorage = !storage;
  if (!storage) storage = Util::Storage();
  // Keeps the unsigned storage reachable after the move below, so that an unreadable copy is
  // deleted without going through the signing layer.
  auto plain = storage;
  storage_ = std::make_shared<VyxSignedStorage>(std::move(storage), std::move(signingKey));
  if (defaultStorage)
    setAside_ = VyxCredentialsStorage::SetAsideInDataFolders();
  else
    setAside_ = [plain](const std::string& name) { plain->Delete(name); };
}

std::optional<PersistedConfigData> PersistentSource::Read() {
  std::optional<VyxRichData> record;
  try {
    record = storage_->Load(fileName_);
  } catch (const std::exception& e) {
    SetAside(e.what());
    return std::nullopt;
  }
  // No record is the normal first start: nothing is logged or set aside.
  if (!record) return std::nullopt;
  auto document = record->Data() ? JSON::Deserialize(*record->Data()) : nullptr;
  if (!document || !document->AsDictionary()) {
    SetAside("the stored document is not a JSON object");
    return std::nullopt;
  }
  const VyxMetaData& meta = record->MetaData();
  hash_ = Entry(meta, KEY_CONTENT_HASH);
  abTests_ = Entry(meta, KEY_AB_TEST_STRING);
  personalization_ = Entry(meta, KEY_PERSONALIZATION_STRING);
  return PersistedConfigData{hash_, record->Data(), abTests_, personalization_};
}

void PersistentSource::Write(const PersistedConfigData& data) {
  VyxRichData record(data.json, FORMAT_VERSION);
  // Absent values are written as empty strings, so all three entries exist in each record.
  record.MetaData().Add(std::string(KEY_CONTENT_HASH), data.hash.value_or(std::string()));
  record.MetaData().Add(std::string(KEY_AB_TEST_STRING), data.abTests.value_or(std::string()));
  record.MetaData().Add(std::string(KEY_PERSONALIZATION_STRING), data.personalizationString.value_or(std::string()));
  storage_->Save(fileName_, record);
  // The mirrors change only after Save returns; if it throws, they still describe the previous
  // state.
  hash_ = data.hash;
  abTests_ = data.abTests;
  personalization_ = data.personalizationString;
}

void PersistentSource::Delete() {
  storage_->Delete(fileName_);
  hash_.reset();
  abTests_.reset();
  personalization_.reset();
}

void PersistentSource::SetAside(const std::string& reason) {
  Utilities::Log::Warning(kLogTag, "the persisted configuration " + fileName_ + " is unreadable and was set aside",
                          reason);
  hash_.reset();
  abTests_.reset();
  personalization_.reset();
  // A failure here is only logged, so Read can still return nothing and the defaults are used.
  try {
    setAside_(fileName_);
  } catch (const std::exception& e) {
    Utilities::Log::Warning(kLogTag, "could not set the persisted configuration aside", e.what());
  }
}
