#pragma once
// The consent popups' texts for one language, from the remote configuration's JSON texts
// per language (an object of key and text), falling back to English; and the two link
// targets the texts point at.
#include <map>
#include <string>

class TermsLocalisation {
 public:
  static void Initialize(const std::string& languageCode, const std::string& termsLink, const std::string& policyLink,
                         const std::map<std::string, std::string>& localizationJsons);
  static void Unload();

  static bool IsLoaded() { return loaded_; }
  // The text of a key, empty when the texts hold none.
  static std::string Get(const std::string& key);
  static const std::string& TermsLink() { return termsLink_; }
  static const std::string& PolicyLink() { return policyLink_; }

 private:
  static bool loaded_;
  static std::map<std::string, std::string> texts_;
  static std::string termsLink_;
  static std::string policyLink_;
};
