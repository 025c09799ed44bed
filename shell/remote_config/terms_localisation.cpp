/*
 * Holds one language's consent texts in static state, filled by Initialize and read by
 * GetLocalization, which works on a copy and so leaves the stored text with its tags. Link targets
 * are inserted at each lookup, not at load.
 */
#include "shell/remote_config/terms_localisation.h"

#include <exception>

#include "engine/runtime/log.h"
#include "foundation/json/json.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // cannot loop: "a" to "aa" in "aba" gives "aabaa".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string LinkOpening(const std::string& target) { return "<link=\"" + target + "\"><u>"; }

}  // namespace

void TermsLocalisation::Initialize(const std::string& languageCode, const std::string& termsLink,
                                   const std::string& policyLink,
                                   const std::map<std::string, std::string>& localizationJsons) {
  // Cleared first, so the early return below leaves no texts of an earlier language.
  Unload();
  _termsLink = termsLink;
  _policyLink = policyLink;
  auto found = localizationJsons.find(languageCode);
  // English is tried only when the code is missing; an empty entry for the code ends in the
  // warning.
  if (found == localizationJsons.end()) found = localizationJsons.find(FALLBACK_LANGUAGE);
  if (found == localizationJsons.end() || found->second.empty()) {
    engine::Log::Warning("Could not load loca for language: " + languageCode);
    return;
  }
  try {
    localizations = JSON::Deserialize<std::map<std::string, std::string>>(found->second);
  } catch (const std::exception& e) {
    // Remote text that is not an object of texts: no texts rather than a stopped screen.
    engine::Log::Warning("Could not load loca for language: " + languageCode + " (" + e.what() + ")");
    localizations.clear();
  }
}

void TermsLocalisation::Unload() { localizations.clear(); }

std::optional<std::string> TermsLocalisation::GetLocalization(const std::string& key) {
  auto found = localizations.find(key);
  if (found == localizations.end()) return std::nullopt;
  std::string text = found->second;
  ReplaceAll(text, "<terms_link>", LinkOpening(_termsLink));
  ReplaceAll(text, "</terms_link>", "</u></link>");
  ReplaceAll(text, "<policy_link>", LinkOpening(_policyLink));
  ReplaceAll(text, "</policy_link>", "</u></link>");
  return text;
}
