#pragma once
// The consent record: the highest accepted terms version, stored as {"consent":n} in the
// preferences and in the platform's "z_consent" bucket, where a conflict keeps the higher
// version.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/json_fields.h"
#include "foundation/persistence/ivyx_data.h"

struct TermsState {
  static constexpr const char* BUCKET_NAME = "z_consent";
  static constexpr std::int32_t FORMAT_VERSION = 1;
  static constexpr std::int32_t VYX_FETCH_TIMEOUT = 5;

  std::int64_t accepted_version = 0;

  // The stored form, compact: {"consent":3}.
  std::string ToJson() const;
  // Empty text, a parse that gives nothing and a parse error alike give version 0; the
  // error is a console warning.
  static TermsState FromJsonOrDefault(std::string_view json);
  // The same without the warning: none, with the error, for text that does not read.
  static std::optional<TermsState> TryFromJson(std::string_view json, std::string& error);
  // The state in a bucket record; fails for no record, no data text or a newer format.
  static TermsState FromVyxData(const IVyxData* vyxData);
  // The key-value store's conflict step: a newer server record unchanged, else a format-1
  // record of the higher version.
  static std::shared_ptr<IVyxData> MergeHandler(std::shared_ptr<IVyxData> myData, std::shared_ptr<IVyxData> serverData);
  static bool IsDataNewerThanSupported(const IVyxData& data) { return data.FormatVersion() > FORMAT_VERSION; }
  static TermsState Merge(const TermsState& a, const TermsState& b);

  static void Describe(JsonFields<TermsState>& f) { f.Field("consent", &TermsState::accepted_version); }
};
