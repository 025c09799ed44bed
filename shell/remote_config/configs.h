#pragma once
// The game's remote configuration; a member's key is its name.
#include "foundation/json/json_fields.h"
#include "shell/remote_config/terms_config.h"

struct Configs {
  TermsConfig zintu_legal_gdpr;  // the privacy terms
  TermsConfig zintu_legal_ads;   // the personalised-ads terms

  static void Describe(JsonFields<Configs>& f) {
    f.Field("zintu_legal_gdpr", &Configs::zintu_legal_gdpr).Field("zintu_legal_ads", &Configs::zintu_legal_ads);
  }
};
