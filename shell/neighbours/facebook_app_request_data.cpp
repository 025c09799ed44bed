/*
 * Turns an app request into one line of text and back, with both directions keeping the field
 * order action, item, amount, timestamp, payload.
 */
#include "shell/neighbours/facebook_app_request_data.h"

#include <vector>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/int_parse.h"
#include "engine/runtime/log.h"

std::string FacebookAppRequestData::ToBackendString(const FacebookAppRequestData& data) {
  std::string text(engine::EnumWireName(data.Action));
  text += ':';
  text += engine::EnumWireName(data.Item);
  text += ':';
  if (data.Amount != -1) text += std::to_string(data.Amount);
  text += ':' + std::to_string(data.Timestamp) + ':' + data.Payload;
  return text;
}

FacebookAppRequestData FacebookAppRequestData::FromBackendString(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    // Empty fields count, even after a final colon: "ask_life:lives::7:" gives five parts, the
    // third and fifth empty.
    std::size_t cut = text.find(':', start);
    parts.push_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  // A colon inside the payload makes a sixth part, so such a text is rejected here.
  if (parts.size() != 5) {
    engine::Log::Error(std::string(text));
    throw engine::ArgumentException(TemplateMismatch);
  }
  FacebookAppRequestData data;
  // Unknown action or item names fall back to Send and Life instead of throwing.
  data.Action = engine::EnumFromWireName<ActionType>(parts[0]).value_or(ActionType::Send);
  data.Item = engine::EnumFromWireName<Gift>(parts[1]).value_or(Gift::Life);
  data.Amount = parts[2].empty() ? 0 : engine::ParseInt32(parts[2]);
  data.Timestamp = engine::ParseInt32(parts[3]);
  data.Payload = std::string(parts[4]);
  return data;
}
