/*
 * Joins the bundled texts into one JSON object by plain concatenation, without parsing them, and
 * keeps the hash for Hash(), which is empty until Read has run.
 */
#include "platform_client/config/bundled_source.h"

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"

std::optional<PersistedConfigData> BundledSource::Read() {
  auto texts = engine::Resources::LoadAllTexts(CONFIG_PATH);
  if (!texts || texts->empty())
    throw engine::Exception("Bundled configs not found - Please include default configs at Resources/VyxConfigService");
  PersistedConfigData state;
  std::string json = "{";
  bool first = true;
  for (const auto& [name, text] : *texts) {
    if (name == HASH_FILE_NAME) {
      // A line break ending the file is no part of the hash (it would break the header).
      std::string_view hash = text;
      while (!hash.empty() && (hash.back() == '\n' || hash.back() == '\r')) hash.remove_suffix(1);
      state.hash = std::string(hash);
      continue;
    }
    // Resources a and b holding 1 and 2 become {"a":1,"b":2}; the hash file is skipped earlier and
    // so never adds a comma.
    if (!first) json += ",";
    first = false;
    json += "\"" + name + "\":" + text;
  }
  json += "}";
  state.json = std::move(json);
  hash_ = state.hash;
  return state;
}
