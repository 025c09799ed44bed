// Arbitrary bytes as the stored call queue's data text. Reading it must keep what it can
// and drop the rest without an error; what was read must sign, merge and write, and the
// written queue must read back to as many calls in the same order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "economy/backend/backend.h"
#include "economy/backend/merge_backend_calls_command.h"
#include "foundation/json/json_serializer.h"
#include "foundation/json_stream/json_text_writer.h"

namespace {
std::string Write(const Backend::CachedData& data) {
  std::string text;
  JsonTextWriter writer(text);
  auto serializer = StoredModels::SerializerFor(&Backend::StoredQueueSettings());
  serializer->Serialize(writer, ConstJsonRef(&JsonTypeOf<Backend::CachedData>(), &data));
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Backend backend;
  backend.SetSettings(BackendSettings{"https://game.invalid", "fuzz-signing-key"});
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  std::unique_ptr<Backend::CachedData> queue;
  try {
    queue = Backend::ParseQueue(input);
  } catch (...) {
    std::abort();  // an unreadable entry is dropped, never an error
  }
  if (!queue) return 0;
  const std::string order = ToString(queue->BackendCallContainers);
  std::string written;
  try {
    for (const auto& container : queue->BackendCallContainers) {
      std::string body = container->ConvertCallToJson();
      (void)backend.GetRequestUrl(*container, "user", body);
      (void)container->DidTimeout();
    }
    written = Write(*queue);
  } catch (...) {
    std::abort();  // whatever was read must go out and be stored again
  }
  auto again = Backend::ParseQueue(written);
  if (!again || ToString(again->BackendCallContainers) != order) std::abort();
  MergeBackendCallsCommand merge;
  auto merged = merge.RunMergeCalls(again->BackendCallContainers);
  if (!again->BackendCallContainers.empty() || merged.size() > queue->BackendCallContainers.size() + 1) std::abort();
  return 0;
}
