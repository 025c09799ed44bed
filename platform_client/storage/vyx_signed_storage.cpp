/*
 * Wraps another storage so that each saved record carries a signature over its data, and checks
 * that signature on loading. Saving computes the hash into the record's metadata and passes the
 * record on. Loading tries the metadata signature first and returns the record as it is when it
 * matches; otherwise it takes the data for the older signed JSON form and replaces it with the
 * stripped text. Both directions depend on the same hashingKey, so records written under one key
 * do not verify under another.
 */
#include "platform_client/storage/vyx_signed_storage.h"

#include "engine/crypto/constant_time.h"
#include "engine/crypto/digest.h"
#include "foundation/json/json.h"
#include "foundation/json/s_token.h"
#include "platform_client/requests/vyx_exceptions.h"
#include "platform_client/requests/vyx_signing_handler.h"

namespace {
bool HoldsNoValue(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }
}  // namespace

std::optional<VyxRichData> VyxSignedStorage::Load(const std::string& name) {
  auto record = _storage->Load(name);
  if (!record) return std::nullopt;
  // A record without data is checked as empty text, the same substitution GetSignature makes when
  // saving, so both sides hash the same input.
  const std::string data = record->Data().value_or(std::string());
  if (auto signature = record->MetaData().Signature(); signature && IsSignatureValid(*signature, data)) return record;
  record->SetData(GetOldStrippedContents(data));
  return record;
}

void VyxSignedStorage::Save(const std::string& name, const std::string& data, std::int32_t formatVersion) {
  Save(name, VyxRichData(data, formatVersion));
}

void VyxSignedStorage::Save(const std::string& name, const VyxRichData& data) {
  // Must come before the inner Save, which would otherwise store the record without its new
  // signature.
  data.MetaData().SetSignature(GetSignature(data));
  _storage->Save(name, data);
}

std::string VyxSignedStorage::GetSignature(const VyxRichData& data) const {
  return engine::crypto::Md5Hex(data.Data().value_or(std::string()) + hashingKey);
}

std::optional<std::string> VyxSignedStorage::GetOldStrippedContents(const std::string& contents) const {
  // Blank text gives none instead of an exception, so Load then returns the record with no data.
  if (HoldsNoValue(contents)) return std::nullopt;
  std::unique_ptr<JSONNode> node;
  try {
    node = JSON::Deserialize<std::unique_ptr<JSONNode>>(contents);
  } catch (const std::exception&) {
    // A parse error leaves no object and so ends in the same exception as a wrong signature, with
    // an empty signature text.
    node = nullptr;
  }
  JSONObject* object = node ? node->AsDictionary() : nullptr;
  if (!object || !IsOldHashValid(*object)) {
    std::string failed;
    // A signature that is not a plain value (an object, say) has no text to report.
    try {
      if (object) failed = JSONNode::ToText(object->Get(SIGNATURE)).value_or(std::string());
    } catch (const std::exception&) {
      failed.clear();
    }
    throw VyxInvalidSignatureException(std::string(OLD_STRIPPED_CONTENT), contents, failed);
  }
  // Removed only after the check, which needs the signature: {"a":1,"__SIGNATURE__":"..."} comes
  // back as {"a":1}.
  object->Remove(SIGNATURE);
  return JSON::Serialize(*node);
}

bool VyxSignedStorage::IsSignatureValid(std::string_view signature, std::string_view contents) const {
  // The probe goes through the virtual GetSignature, so an override there applies to saving and
  // checking alike. That method hashes the data text alone, so the format version of -1 has no
  // effect on it.
  VyxRichData probe(std::string(contents), -1);
  return engine::crypto::ConstantTimeEquals(signature, GetSignature(probe));
}

bool VyxSignedStorage::IsOldHashValid(JSONObject& object) const {
  auto* value = dynamic_cast<SToken*>(object.Get(SIGNATURE));
  if (!value || value->Type() != STokenType::String) return false;
  const std::string signature = SToken::ConvertToText(value).value_or(std::string());
  return engine::crypto::ConstantTimeEquals(signature, BuildSignature(object, hashingKey));
}

std::string VyxSignedStorage::BuildStringToSign(JSONObject& object) {
  // Works on a clone, as IsOldHashValid must leave the caller's object unchanged for
  // GetOldStrippedContents to strip later.
  auto copy = JSON::Clone(dynamic_cast<JSONNode*>(&object));
  if (JSONObject* stripped = copy ? copy->AsDictionary() : nullptr) stripped->Remove(SIGNATURE);
  return JSON::Serialize(copy.get());
}

std::string VyxSignedStorage::BuildSignature(JSONObject& object, std::string_view key) {
  return VyxSigningHandler::BuildSignature(key, BuildStringToSign(object));
}
