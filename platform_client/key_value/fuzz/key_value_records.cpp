// Arbitrary text as a bucket value: the two envelope patterns, the JSON envelope reader
// and the answer of a read by social ids. Nothing may crash or overflow the stack; a data
// text that the patterns take is a piece of the input.
#include <cstdint>
#include <cstdlib>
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
  (void)VyxDataHelper::TryCreateFromJson(text);
  auto answer = VyxKeyValueStore::ParseFacebookIdsAnswer("scores", text);
  (void)answer;
  return 0;
}
