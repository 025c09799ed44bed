#pragma once
// One stored report: the collector address and the payload text, kept in the queue as
// {"Endpoint":"...","Payload":"..."}. The bytes posted are the payload's UTF-8 text.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/json_fields.h"

namespace Zintu::Services::ErrorAnalytics::Internal {

struct Report {
  std::string Endpoint;
  std::string Payload;

  static void Describe(JsonFields<Report>& f) { f.Field("Endpoint", &Report::Endpoint).Field("Payload", &Report::Payload); }

  std::string ToJson() const;
  // A stored row read back; none when it is not such an object with two texts.
  static std::optional<Report> FromJson(std::string_view json);
};

}  // namespace Zintu::Services::ErrorAnalytics::Internal
