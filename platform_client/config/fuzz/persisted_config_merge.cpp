// Arbitrary bytes as the persisted configuration and a fetched answer: the input up to its
// first NUL byte is the stored file, the rest the answer. The first byte picks whether the
// file is taken as stored (mostly failing its signature) or its text is written first
// through the source, so that the reader and the merge see documents that pass. Reading
// never raises and gives a JSON object or nothing; a merged answer keeps every member of
// the answer, and the persisted merge reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "platform_client/config/persistent_source.h"
#include "platform_client/config/vyx_config_merge_strategy.h"
#include "platform_client/storage/vyx_file_storage.h"

namespace {
class MemoryStore final : public IVyxStorage {
 public:
  std::map<std::string, VyxRichData> records;
  std::optional<VyxRichData> Load(const std::string& name) override {
    auto it = records.find(name);
    if (it == records.end()) return std::nullopt;
    return it->second;
  }
  void Save(const std::string& name, const std::string& data, std::int32_t version) override {
    records.insert_or_assign(name, VyxRichData(data, version));
  }
  void Save(const std::string& name, const VyxRichData& data) override { records.insert_or_assign(name, data); }
  void Delete(const std::string& name) override { records.erase(name); }
  bool Exists(const std::string& name) override { return records.count(name) != 0; }
};

constexpr const char* kKey = "fuzzsigningkey017";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool writeFirst = data[0] & 1;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = input.find('\0');
  const std::string_view fileBytes = input.substr(0, split);
  const std::string answer(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

  auto store = std::make_shared<MemoryStore>();
  PersistentSource source("1.2", store, kKey);
  if (writeFirst) {
    source.Write({"hash", std::string(fileBytes), "ab", std::nullopt});
  } else {
    std::optional<VyxRichData> record;
    try {
      record = VyxFileStorage::ParseStoredText(fileBytes);
    } catch (...) {
    }
    if (record) store->Save(source.FileName(), *record);
  }

  std::optional<PersistedConfigData> state;
  try {
    state = source.Read();
  } catch (...) {
    std::abort();  // a damaged copy must never stop the start-up
  }
  if (!state) {
    if (store->Exists(source.FileName())) std::abort();  // an unreadable copy is set aside
    return 0;
  }
  auto document = JSON::Deserialize(state->json.value_or(""));
  if (!document || !document->AsDictionary()) std::abort();

  DefaultVyxConfigMergeStrategy merge;
  std::string merged;
  try {
    merged = merge.Merge(*state->json, answer);
  } catch (const engine::FormatException&) {
    auto fetched = JSON::Deserialize(answer);
    if (fetched && fetched->AsDictionary()) std::abort();  // an object answer always merges
    return 0;
  }
  auto result = JSON::Deserialize(merged);
  if (!result || !result->AsDictionary()) std::abort();
  if (auto fetched = JSON::Deserialize(answer); fetched && fetched->AsDictionary())
    for (const auto& key : fetched->AsDictionary()->Keys())
      if (!result->HasKey(key)) std::abort();

  source.Write({"hash-2", merged, "ba", std::string("p")});
  auto back = source.Read();
  if (!back || back->json != merged || back->hash != "hash-2" || back->abTests != "ba") std::abort();
  return 0;
}
