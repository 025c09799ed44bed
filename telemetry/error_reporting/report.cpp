#include "telemetry/error_reporting/report.h"

#include "foundation/json/json.h"
#include "foundation/json/s_token.h"

namespace Zintu::Services::ErrorAnalytics::Internal {

std::string Report::ToJson() const { return JSON::Serialize(*this); }

std::optional<Report> Report::FromJson(std::string_view json) {
  // The typed reader would take a row with a missing member, or numbers for texts;
  // a stored report is exactly two texts.
  std::unique_ptr<JSONNode> node = JSON::Deserialize(json);
  JSONObject* object = node ? node->AsDictionary() : nullptr;
  if (!object) return std::nullopt;
  auto text = [object](std::string_view key) -> std::optional<std::string> {
    auto* token = dynamic_cast<SToken*>(object->Get(key));
    if (!token || token->Type() != STokenType::String) return std::nullopt;
    return JSONNode::ToText(token);
  };
  auto endpoint = text("Endpoint");
  auto payload = text("Payload");
  if (!endpoint || !payload || endpoint->empty()) return std::nullopt;
  return Report{std::move(*endpoint), std::move(*payload)};
}

}  // namespace Zintu::Services::ErrorAnalytics::Internal
