#pragma once
// The device's credentials on the service platform. Every field is nullable text; the
// stored form is the compact JSON object with the keys in this order, none as null.
// The password is a secret: never log or show it.
#include <optional>
#include <string>

#include "foundation/json/json_fields.h"

struct VyxCredentials {
  std::optional<std::string> vyx_id;
  std::optional<std::string> user_id;
  std::optional<std::string> device_id;
  std::optional<std::string> password;
  std::optional<std::string> facebook_id;

  static void Describe(JsonFields<VyxCredentials>& f) {
    f.Field("vyx_id", &VyxCredentials::vyx_id)
        .Field("user_id", &VyxCredentials::user_id)
        .Field("device_id", &VyxCredentials::device_id)
        .Field("password", &VyxCredentials::password)
        .Field("facebook_id", &VyxCredentials::facebook_id);
  }

  std::string ToJson() const;
  // None for an empty text; a text that is not a JSON object of credentials raises
  // engine::FormatException (or the JSON reader's error).
  static std::optional<VyxCredentials> FromJson(const std::string& text);
  // A sign-in answer's credentials: a JSON object whose "user_id", "device_id" and
  // "password" are all texts; anything else is none.
  static std::optional<VyxCredentials> FromSignInAnswer(const std::string& body);
};
