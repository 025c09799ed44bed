// Arbitrary bytes as the stored credentials: the input up to its first NUL byte is the
// credentials file, the rest the preference copy. Loading must always end with
// credentials or none, never an error escaping to the sign-in, and a sign-in answer of
// the same bytes is credentials or nothing.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform_client/authentication/vyx_credentials_storage.h"
#include "platform_client/storage/vyx_file_storage.h"
#include "platform_client/storage/vyx_signed_storage.h"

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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view fileBytes = input.substr(0, split);
  const std::string_view prefText = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  auto files = std::make_shared<MemoryStore>();
  auto prefs = std::make_shared<MemoryStore>();
  std::optional<VyxRichData> record;
  try {
    record = VyxFileStorage::ParseStoredText(fileBytes);
  } catch (...) {
  }
  if (!record) record.emplace(std::string(fileBytes), -1);
  if (!fileBytes.empty()) files->Save(VyxCredentialsStorage::CREDENTIALS_NAME, *record);
  if (!prefText.empty()) prefs->Save(VyxCredentialsStorage::CREDENTIALS_NAME, std::string(prefText), -1);

  VyxCredentialsStorage storage(std::make_shared<VyxSignedStorage>(files, "fuzz-game-id"), prefs);
  try {
    auto credentials = storage.LoadCredentials();
    if (credentials) (void)credentials->ToJson();
    (void)VyxCredentials::FromSignInAnswer(std::string(prefText));
  } catch (...) {
    std::abort();  // a bad copy must never stop the sign-in
  }
  return 0;
}
