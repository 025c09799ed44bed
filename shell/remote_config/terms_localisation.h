#pragma once
// The consent texts of one language, from the remote configuration's JSON texts per
// language (an object of text key to text), falling back to English; and the two link
// targets the texts point at. GetLocalization turns the texts' link tags into the label's
// underlined link markup, whose id is the link target itself. Process-wide, shared by
// every consent label between Initialize and Unload.
#include <map>
#include <optional>
#include <string>

class TermsLocalisation {
 public:
  static constexpr const char* FALLBACK_LANGUAGE = "en";

  static void Initialize(const std::string& languageCode, const std::string& termsLink, const std::string& policyLink,
                         const std::map<std::string, std::string>& localizationJsons);
  static void Unload();
  // The text of a key with its links marked up; none when the texts hold no such key.
  static std::optional<std::string> GetLocalization(const std::string& key);

  static const std::string& TermsLink() { return _termsLink; }
  static const std::string& PolicyLink() { return _policyLink; }

 private:
  static inline std::string _termsLink;
  static inline std::string _policyLink;
  static inline std::map<std::string, std::string> localizations;
};
