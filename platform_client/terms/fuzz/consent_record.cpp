// Arbitrary bytes as the stored consent record: the preference text, and the same text as
// both sides of a bucket conflict. Reading must give a state or version 0, never an error
// escaping; a state read back from its own stored form is the same; a merge of readable
// records keeps the higher version.
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "platform_client/records/vyx_rich_data.h"
#include "platform_client/terms/terms_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStream::Instance().SetConsoleEnabled(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const TermsState state = TermsState::FromJsonOrDefault(text);
    if (TermsState::FromJsonOrDefault(state.ToJson()).accepted_version != state.accepted_version) std::abort();

    const std::int32_t format = size > 0 ? static_cast<std::int32_t>(data[0] % 3) : 1;
    auto mine = std::make_shared<VyxRichData>(text, 1);
    auto theirs = std::make_shared<VyxRichData>(text, format);
    const std::int64_t higher = state.accepted_version < INT64_MAX ? state.accepted_version + 1 : INT64_MAX;
    auto other = std::make_shared<VyxRichData>(TermsState{higher}.ToJson(), 1);
    try {
      auto merged = TermsState::MergeHandler(mine, theirs);
      if (!merged || !merged->Data()) std::abort();
      if (format <= TermsState::FORMAT_VERSION) {
        if (TermsState::FromJsonOrDefault(*merged->Data()).accepted_version != state.accepted_version) std::abort();
        merged = TermsState::MergeHandler(mine, other);
        if (TermsState::FromJsonOrDefault(*merged->Data()).accepted_version < state.accepted_version) std::abort();
      }
    } catch (const engine::Exception&) {
      // Only the named failures of foreign records.
    }
  } catch (...) {
    std::abort();
  }
  return 0;
}
