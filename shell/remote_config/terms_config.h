#pragma once
// One consent setting of the remote configuration.
#include <cstdint>
#include <map>
#include <string>

#include "foundation/json/json_fields.h"

struct TermsConfig {
  std::int64_t version = 0;
  std::string termsLink;
  std::string policyLink;
  // Language code to a JSON text of that language's consent texts.
  std::map<std::string, std::string> localizationJsons;

  static void Describe(JsonFields<TermsConfig>& f) {
    f.Field("version", &TermsConfig::version)
        .Field("termsLink", &TermsConfig::termsLink)
        .Field("policyLink", &TermsConfig::policyLink)
        .Field("localizationJsons", &TermsConfig::localizationJsons);
  }
};
