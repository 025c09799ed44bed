// Arbitrary text as a bucket value: the two envelope patterns, the JSON envelope reader
// and the answer of a read by social ids. Nothing may crash or overflow the stack; a data
// text that the patterns take is a piece of the input, and on short texts the matcher
// gives what std::regex gives.
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "platform_client/key_value/vyx_key_value_store.h"
#include "platform_client/key_value/vyx_key_value_store_data.h"
#include "platform_client/records/vyx_data_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  VyxKeyValueStoreData record(text);
  if (record.Data && text.find(*record.Data) == std::string_view::npos) std::abort();
  if (!record.Data && record.FormatVersion != 0) std::abort();
  (void)record.Dictionary();
  if (size <= 256) {
    static const std::regex dataFirst(R"(\s*\{\s*"data"\s*:(.*),\s*"format_version"\s*:\s*(\d*)\s*\}\s*)");
    static const std::regex versionFirst(R"(\s*\{\s*"format_version"\s*:(\d*),\s*"data"\s*:\s*(.*)\s*\}\s*)");
    const std::string copy(text);
    std::optional<std::string> expected;
    for (int form = 0; form < 2 && !expected; ++form) {
      std::sregex_iterator it(copy.begin(), copy.end(), form == 0 ? dataFirst : versionFirst), end;
      if (it == end) continue;
      std::smatch match = *it;
      if (++it == end) expected = match[form == 0 ? 1 : 2].str();
    }
    if (expected != record.Data) std::abort();
  }
  (void)VyxDataHelper::TryCreateFromJson(text);
  auto answer = VyxKeyValueStore::ParseFacebookIdsAnswer("scores", text);
  (void)answer;
  return 0;
}
