/*
 * Keeps one language's texts and the two link targets in static state that all readers share.
 * Initialize replaces the texts as a whole, and Get answers from them until Unload.
 */
#include "shell/prompts/terms_localisation.h"

#include <exception>

#include "engine/runtime/log.h"
#include "foundation/json/json.h"

bool TermsLocalisation::loaded_ = false;
std::map<std::string, std::string> TermsLocalisation::texts_;
std::string TermsLocalisation::termsLink_;
std::string TermsLocalisation::policyLink_;

void TermsLocalisation::Initialize(const std::string& languageCode, const std::string& termsLink,
                                   const std::string& policyLink,
                                   const std::map<std::string, std::string>& localizationJsons) {
  // Cleared first, so that a language that fails to load does not show the previous one's texts.
  Unload();
  termsLink_ = termsLink;
  policyLink_ = policyLink;
  auto found = localizationJsons.find(languageCode);
  // With texts for "en" and "fr", a request for "de" gets the English ones.
  if (found == localizationJsons.end()) found = localizationJsons.find("en");
  if (found == localizationJsons.end()) {
    engine::Log::Warning("Could not load loca for language: " + languageCode);
    return;
  }
  try {
    texts_ = JSON::Deserialize<std::map<std::string, std::string>>(found->second);
    // Set after parsing, so it stays false when Deserialize throws.
    loaded_ = true;
  } catch (const std::exception& e) {
    engine::Log::Warning("Could not load loca for language: " + languageCode + " (" + e.what() + ")");
    texts_.clear();
  }
}

void TermsLocalisation::Unload() {
  texts_.clear();
  loaded_ = false;
}

std::string TermsLocalisation::Get(const std::string& key) {
  auto found = texts_.find(key);
  return found == texts_.end() ? std::string() : found->second;
}
