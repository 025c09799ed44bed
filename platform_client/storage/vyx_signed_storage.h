#pragma once
// Adds a content signature on save and checks it on load: the lowercase hex MD5 of the
// data followed by the key, in the metadata pair "signature". Records of the older form
// carry an HMAC-SHA1 signature inside their JSON data ("__SIGNATURE__"), which is checked
// and stripped. Either way this is tamper evidence for local files, not secrecy.
// A record that passes neither check raises VyxInvalidSignatureException; it is never
// deleted or repaired here.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform_client/storage/ivyx_storage.h"

class JSONObject;

class VyxSignedStorage : public IVyxStorage {
 public:
  static constexpr std::string_view SIGNATURE = "__SIGNATURE__";
  static constexpr std::string_view OLD_STRIPPED_CONTENT = "<oldstrippedcontent>";

  VyxSignedStorage(std::shared_ptr<IVyxStorage> storage, std::string hashingKey)
      : hashingKey(std::move(hashingKey)), _storage(std::move(storage)) {}

  std::optional<VyxRichData> Load(const std::string& name) override;
  void Save(const std::string& name, const std::string& data, std::int32_t formatVersion) override;
  void Save(const std::string& name, const VyxRichData& data) override;
  void Delete(const std::string& name) override { _storage->Delete(name); }
  bool Exists(const std::string& name) override { return _storage->Exists(name); }

  virtual std::string GetSignature(const VyxRichData& data) const;
  // The older form's data without its signature, as compact JSON; none when the text
  // holds no JSON value at all. A missing or wrong signature, or text that is not JSON,
  // raises VyxInvalidSignatureException.
  virtual std::optional<std::string> GetOldStrippedContents(const std::string& contents) const;

  bool IsSignatureValid(std::string_view signature, std::string_view contents) const;
  bool IsOldHashValid(JSONObject& object) const;
  // The object without "__SIGNATURE__" as compact JSON, keys in their stored order.
  static std::string BuildStringToSign(JSONObject& object);
  static std::string BuildSignature(JSONObject& object, std::string_view key);

 protected:
  std::string hashingKey;

 private:
  std::shared_ptr<IVyxStorage> _storage;
};
