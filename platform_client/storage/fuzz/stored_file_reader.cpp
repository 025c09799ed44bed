// Arbitrary stored files go through the lenient reader, the JSON envelope and both
// signature checks of the signed storage: a record, none, or one of the specified
// errors (a repeated metadata key, an invalid signature), never anything worse.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/runtime/exceptions.h"
#include "platform_client/records/vyx_data_helper.h"
#include "platform_client/requests/vyx_exceptions.h"
#include "platform_client/storage/vyx_file_storage.h"
#include "platform_client/storage/vyx_signed_storage.h"

namespace {
// Hands the signed storage the record read from the fuzz input.
class OneRecord final : public IVyxStorage {
 public:
  std::optional<VyxRichData> record;
  std::optional<VyxRichData> Load(const std::string&) override { return record; }
  void Save(const std::string&, const std::string& data, std::int32_t version) override {
    record.emplace(data, version);
  }
  void Save(const std::string&, const VyxRichData& data) override { record = data; }
  void Delete(const std::string&) override { record.reset(); }
  bool Exists(const std::string&) override { return record.has_value(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<VyxRichData> record;
  try {
    record = VyxFileStorage::ParseStoredText(text);
  } catch (const engine::ArgumentException&) {
    return 0;  // a repeated metadata key
  }
  if (!record) record.emplace(std::string(text), -1);  // the older layout: the whole file is the data
  (void)record->Serialize();
  (void)VyxDataHelper::TryCreateFromJson(record->Data().value_or(std::string()));
  (void)record->ToString();

  auto inner = std::make_shared<OneRecord>();
  inner->record = record;
  VyxSignedStorage storage(inner, "fuzz-key");
  try {
    (void)storage.Load("record");
  } catch (const VyxInvalidSignatureException&) {
  }
  // A record signed by the storage itself always loads back unchanged.
  storage.Save("record", *record);
  auto back = storage.Load("record");
  if (!back || back->Data() != record->Data()) __builtin_trap();
  return 0;
}
