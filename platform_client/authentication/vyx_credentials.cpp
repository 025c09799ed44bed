/*
 * Turns the credentials record into JSON text and back. FromJson reads the text twice, first as a
 * node tree to check its shape and then as the typed record, and throws on a bad shape.
 * FromSignInAnswer builds on it but turns every failure into none.
 */
#include "platform_client/authentication/vyx_credentials.h"

#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/json/json_node.h"

std::string VyxCredentials::ToJson() const { return JSON::Serialize(*this); }

namespace {
// Each credentials key, when present, must hold a text or null.
bool HasOnlyTextFields(JSONObject& object) {
  for (const char* key : {"vyx_id", "user_id", "device_id", "password", "facebook_id"}) {
    JSONNode* value = nullptr;
    // An absent or null key passes, so {"user_id":null} is accepted here; FromSignInAnswer is the
    // stricter reader.
    if (!object.TryGetValue(key, value) || !value || value->IsNull()) continue;
    if (value->AsDictionary() || dynamic_cast<JSONArray*>(value)) return false;
  }
  return true;
}
}  // namespace

std::optional<VyxCredentials> VyxCredentials::FromJson(const std::string& text) {
  if (text.empty()) return std::nullopt;
  auto node = JSON::Deserialize(text);
  JSONObject* object = node ? node->AsDictionary() : nullptr;
  if (!object || !HasOnlyTextFields(*object)) throw engine::FormatException("The text is not a credentials object.");
  return JSON::Deserialize<VyxCredentials>(text);
}

std::optional<VyxCredentials> VyxCredentials::FromSignInAnswer(const std::string& body) {
  try {
    auto credentials = FromJson(body);
    // Presence is tested, not length: an empty password text still passes.
    if (!credentials || !credentials->user_id || !credentials->device_id || !credentials->password)
      return std::nullopt;
    return credentials;
  } catch (...) {
    return std::nullopt;
  }
}
