/*
 * Converts the consent record to and from JSON and settles conflicts between two stored copies.
 * Text that does not read becomes version 0, whereas a bucket record that is absent, has no data
 * or has a newer format raises an exception. MergeHandler builds on both: it reads each side
 * through FromVyxData and writes the higher version back.
 */
#include "platform_client/terms/terms_state.h"

#include <algorithm>
#include <exception>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "platform_client/records/vyx_rich_data.h"

std::string TermsState::ToJson() const { return JSON::Serialize(*this); }

std::optional<TermsState> TermsState::TryFromJson(std::string_view json, std::string& error) {
  if (json.empty()) return TermsState{};
  try {
    // "null" parses to nothing: version 0, not an error.
    auto node = JSON::Deserialize(json);
    if (node && node->IsNull()) return TermsState{};
    // Text that parses but does not fit the record, such as [3], throws here and is reported like
    // a syntax error.
    return JSON::Deserialize<TermsState>(json);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

TermsState TermsState::FromJsonOrDefault(std::string_view json) {
  std::string error;
  if (auto state = TryFromJson(json, error)) return *state;
  engine::Log::Warning("LegalTerms: could not read the consent state: " + error);
  return {};
}

TermsState TermsState::FromVyxData(const IVyxData* vyxData) {
  if (!vyxData) throw engine::Exception("vyxData was null");
  if (!vyxData->Data()) throw engine::Exception("vyxData.Data was null");
  if (IsDataNewerThanSupported(*vyxData)) throw engine::Exception("FormatVersion of foreign vyx data was higher.");
  return FromJsonOrDefault(*vyxData->Data());
}

std::shared_ptr<IVyxData> TermsState::MergeHandler(std::shared_ptr<IVyxData> myData,
                                                   std::shared_ptr<IVyxData> serverData) {
  // Must precede FromVyxData, which throws for a newer format. Returning the same record keeps
  // fields this version does not know.
  if (serverData && IsDataNewerThanSupported(*serverData)) return serverData;
  // Versions 2 and 5 give a record of 5, whichever side holds which. Unreadable text counts as 0,
  // so the other side's version wins; a null record on either side throws.
  const TermsState merged = Merge(FromVyxData(myData.get()), FromVyxData(serverData.get()));
  return std::make_shared<VyxRichData>(merged.ToJson(), FORMAT_VERSION);
}

TermsState TermsState::Merge(const TermsState& a, const TermsState& b) {
  return TermsState{std::max(a.accepted_version, b.accepted_version)};
}
