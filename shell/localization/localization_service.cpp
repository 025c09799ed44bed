/*
 * Loads a language's JSON dictionaries and answers keys from them, keeping the default language's
 * dictionaries aside for keys they lack. LoadLanguage swaps the dictionaries, the language and the
 * culture, then tells the fonts service and last raises LanguageChanged. The static Format and
 * number calls read that state through the single instance and the static culture.
 * ParseTranslationExport cuts an export text into entries and rewrites them, and ApplyFetchedTexts
 * puts the result in memory without touching the files.
 */
#include "shell/localization/localization_service.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "engine/core/resources.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/file_io.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/localization/fonts_localization_service.h"
#include "shell/localization/right_to_left_text_shaper.h"

std::unique_ptr<LocalizationService> LocalizationService::_instance;
std::optional<engine::CultureInfo> LocalizationService::_currentCulture;

LocalizationService& LocalizationService::Instance() {
  if (!_instance) _instance.reset(new LocalizationService());
  return *_instance;
}

void LocalizationService::ResetForTests() {
  _instance.reset();
  _currentCulture.reset();
}

// The default language has to load first, because its dictionaries become the fallback list before
// LoadMainLanguage may replace the loaded ones. LanguageChanged is raised once here, or twice when
// another language follows.
void LocalizationService::Initialize() {
  if (_isInitialized) {
    engine::Log::Warning("Trying to initialize LocalizationService twice");
    return;
  }
  LoadLanguage(LocalizationConstants::DEFAULT_LANGUAGE);
  // Copies the pointers, not the dictionaries: while this load stays current, both lists share the
  // same objects, so fetched texts written into "main" reach the fallback too.
  _loadedFallbackDictionaries = _loadedDictionaries;
  LoadMainLanguage();
  _isInitialized = true;
  FontsLocalizationService::Instance().Initialize();
}

// A stored choice is taken without asking IsSupported, while a device language has to pass it. An
// unknown or unsupported device language, or English, returns early and keeps what Initialize
// loaded.
void LocalizationService::LoadMainLanguage() {
  Language preferred = PreferredLanguage();
  if (preferred != Language::Invalid) {
    LoadLanguage(preferred);
    return;
  }
  Language device = LocalizationConstants::languageForSystemLanguage(engine::CurrentDeviceFacts().systemLanguage)
                        .value_or(Language::Invalid);
  if (!LocalizationConstants::IsSupported(device)) device = Language::Invalid;
  if (device == Language::Invalid || device == Language::en) return;
  LoadLanguage(device);
}

// The default of 0 has to equal Language::Invalid, which LoadMainLanguage reads as no stored
// choice.
LocalizationService::Language LocalizationService::PreferredLanguage() const {
  return static_cast<Language>(engine::PlayerPrefs::Instance().GetInt(PREFERRED_LANGUAGE_KEY, 0));
}

void LocalizationService::SetPreferredLanguage(Language language) {
  engine::PlayerPrefs::Instance().SetInt(PREFERRED_LANGUAGE_KEY, static_cast<int>(language));
  LoadLanguage(language);
}

// A missing folder gives an empty list without a message; lookups then go on to the fallback list.
std::vector<std::shared_ptr<LocalizationDictionary>> LocalizationService::LoadDictionaries(Language language) {
  std::vector<std::shared_ptr<LocalizationDictionary>> dictionaries;
  auto folder = engine::Resources::root() / LocalizationConstants::LOCALIZATION_FILES_PATH /
                LocalizationConstants::NameOf(language);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return dictionaries;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified, and Localize takes the first dictionary that has the key.
  // Sorting settles which file wins: extra.json answers before main.json.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string shown = std::string(LocalizationConstants::LOCALIZATION_FILES_PATH) +
                        LocalizationConstants::NameOf(language) + "/" + file.stem().string();
    try {
      auto text = engine::ReadAllText(file.string());
      auto entries = JSON::Deserialize<std::vector<LocalizationDictionaryEntry>>(text);
      dictionaries.push_back(std::make_shared<LocalizationDictionary>(file.stem().string(), std::move(entries)));
    } catch (const std::exception& e) {
      // One broken file must not take the language's other texts with it.
      engine::Log::Error("Localization dictionary " + shown + " could not be read: " + e.what());
    }
  }
  return dictionaries;
}

void LocalizationService::LoadLanguage(Language language) {
  _loadedDictionaries = LoadDictionaries(language);
  _loadedLanguage = language;
  // A language without a culture name, such as Invalid, takes CultureInfo::CurrentCulture(). The
  // culture is set before the fonts service and the listeners are called, so they can already read
  // it.
  if (auto culture = LocalizationConstants::cultureNameForLanguage(language))
    _currentCulture = engine::CultureInfo(*culture);
  else
    _currentCulture = engine::CultureInfo::CurrentCulture();
  FontsLocalizationService::Instance().HandleLanguageChanged();
  LanguageChanged.Raise();
}

std::string LocalizationService::Localize(std::optional<std::string_view> key) const {
  if (!key || key->empty()) {
    engine::Log::Warning(std::string("Localize called with null or empty key") + (key ? "empty" : "null"));
    return {};
  }
  if (_loadedLanguage == Language::Keys) return std::string(*key);
  for (const auto& dictionary : _loadedDictionaries)
    if (const std::string* value = dictionary->Find(*key)) return *value;
  for (const auto& dictionary : _loadedFallbackDictionaries)
    if (const std::string* value = dictionary->Find(*key)) {
      engine::Log::Warning("Loca key fallback to en [" + std::string(*key) +
                           "]. Language: " + LocalizationConstants::NameOf(_loadedLanguage));
      return *value;
    }
  engine::Log::Warning("Loca key not found[" + std::string(*key) + "].");
  return std::string(*key);
}

std::string LocalizationService::Format(std::string_view key, std::initializer_list<engine::FormatArg> parameters) {
  return Format(key, std::vector<engine::FormatArg>(parameters));
}

// Shaping comes after the arguments are filled in, so that their letters are joined with those of
// the text; Localize alone returns Arabic unshaped. A key that has no text serves as the format
// itself.
std::string LocalizationService::Format(std::string_view key, const std::vector<engine::FormatArg>& parameters) {
  std::string text = Instance().Localize(key);
  std::string result;
  try {
    result = engine::FormatWith(text, parameters);
  } catch (const engine::FormatException& e) {
    engine::Log::Warning("Loca text of [" + std::string(key) + "] is not a valid format for its " +
                         std::to_string(parameters.size()) + " argument(s), shown unformatted: " + e.what());
    result = text;
  }
  if (GetCurrentLanguage() == Language::ar) result = RightToLeftTextShaper::Fix(result, true);
  return result;
}

std::string LocalizationService::FormatNumber(std::int64_t value) { return GetCurrentCulture().FormatNumber(value, "N0"); }

std::string LocalizationService::FormatNumber(double value) { return GetCurrentCulture().FormatNumber(value, "F2"); }

LocalizationService::Language LocalizationService::GetCurrentLanguage() { return Instance()._loadedLanguage; }

engine::CultureInfo LocalizationService::GetCurrentCulture() {
  // Creates the singleton if needed but loads nothing, so before the first LoadLanguage the
  // culture is still unset and value_or supplies CurrentCulture().
  Instance();
  return _currentCulture.value_or(engine::CultureInfo::CurrentCulture());
}

namespace {

std::string Trim(std::string_view text, std::string_view characters) {
  auto begin = text.find_first_not_of(characters);
  if (begin == std::string_view::npos) return {};
  auto end = text.find_last_not_of(characters);
  return std::string(text.substr(begin, end - begin + 1));
}

// White space goes first, because quotes are stripped only at the very ends. Spaces inside the
// quotes survive: a part reading [ "OK " ] without the brackets becomes "OK" with its one trailing
// space.
std::string TrimItemPart(std::string_view text) { return Trim(Trim(text, " \t\r\n\v\f"), "\""); }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text. Otherwise replacing "2015" with "N2015" would
  // find its own result again and not end.
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

// Example: "event.2015-x" first becomes "event.N2015-x", then "event_N2015_x"; "per%cent" becomes
// "percent".
std::string GameKey(std::string key) {
  ReplaceAll(key, "2015", "N2015");
  for (char& c : key)
    if (c == ' ' || c == '-' || c == '.') c = '_';
  std::erase_if(key, [](char c) { return c == '%' || c == '@' || c == ':'; });
  return key;
}

std::string Nfc(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return text;
  auto source = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString normalized = nfc->normalize(source, status);
  if (U_FAILURE(status)) return text;
  std::string out;
  normalized.toUTF8String(out);
  return out;
}

// printf-style placeholders (%d, %1$s, %@ ...) become {0}, {1}, ... in order of appearance.
std::string NumberPlaceholders(const std::string& value) {
  // The optional digits and dollar sign are matched so that they disappear with the placeholder,
  // but their number is not read: "%d of %2$s" gives "{0} of {1}".
  static const std::regex placeholder("%([0-9]+)?\\$?(d|u|i|f|s|@)");
  std::string out;
  int next = 0;
  auto begin = std::sregex_iterator(value.begin(), value.end(), placeholder);
  std::size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    out.append(value, last, static_cast<std::size_t>(it->position()) - last);
    out += "{" + std::to_string(next++) + "}";
    last = static_cast<std::size_t>(it->position() + it->length());
  }
  out.append(value, last);
  return out;
}

std::string GameValue(std::string value) {
  ReplaceAll(value, "\\n", "\n");
  // Composing must come before the table below, whose rows match single code points: U+0435
  // followed by U+0308 becomes U+0451 here, and only then can its row replace it. If ICU fails,
  // Nfc hands back the text uncomposed.
  value = NumberPlaceholders(Nfc(value));
  static const std::pair<std::string_view, std::string_view> replacements[] = {
      {"%%", "%"},  {"\u2026", "..."}, {"\u2013", "-"}, {"\u0451", "\u00EB"}, {"\t", " "},
      {"\u00D7", "x"}, {"\u00A0", " "}, {"\u200B", ""}, {"\uFFFC", ""}, {"\u2019", "'"},
  };
  for (const auto& [from, to] : replacements) ReplaceAll(value, from, to);
  return value;
}

}  // namespace

// Items are separated by a semicolon and a newline, and the closing newlines and semicolons are
// cut first so that they don't produce an empty last item. The order of the export is kept in
// pairs, while seen serves only to find duplicates. An item without an equals sign gets an empty
// value.
std::vector<LocalizationDictionaryEntry> LocalizationService::ParseTranslationExport(std::string_view text) {
  std::string body(text);
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  while (!body.empty() && body.back() == ';') body.pop_back();
  std::vector<std::pair<std::string, std::string>> pairs;
  std::map<std::string, std::size_t, std::less<>> seen;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find(";\n", start);
    std::string_view item = std::string_view(body).substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t firstEquals = item.find('=');
    std::string key = TrimItemPart(item.substr(0, firstEquals));
    std::string value;
    if (firstEquals != std::string_view::npos) {
      std::size_t secondEquals = item.find('=', firstEquals + 1);
      value = TrimItemPart(item.substr(firstEquals + 1, secondEquals == std::string_view::npos
                                                            ? std::string_view::npos
                                                            : secondEquals - firstEquals - 1));
    }
    // Compares the keys as exported, before GameKey. Two different ones such as "a b" and "a-b"
    // pass and both become "a_b"; at lookup the later entry wins.
    if (seen.count(key)) throw engine::ArgumentException("An item with the same key has already been added. Key: " + key);
    seen.emplace(key, pairs.size());
    pairs.emplace_back(std::move(key), std::move(value));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  ZynDebug::Log("Fetched " + std::to_string(pairs.size()) + " entries.");
  std::vector<LocalizationDictionaryEntry> entries;
  for (auto& [key, value] : pairs) {
    std::string gameKey = GameKey(key);
    // Tests for the prefix on the rewritten key; these entries are dropped, though the count
    // logged above includes them.
    if (gameKey.rfind("achievement", 0) == 0) continue;
    entries.push_back({std::move(gameKey), GameValue(value)});
  }
  return entries;
}

void LocalizationService::ApplyFetchedTexts(std::string_view exportText) {
  // Parsing comes before any change, so an exception from it leaves the dictionaries as they were
  // and raises no event.
  auto entries = ParseTranslationExport(exportText);
  std::shared_ptr<LocalizationDictionary> main;
  for (const auto& dictionary : _loadedDictionaries)
    if (dictionary->name() == "main") main = dictionary;
  if (!main) main = std::make_shared<LocalizationDictionary>("main", std::vector<LocalizationDictionaryEntry>{});
  main->entries = std::move(entries);
  // Without this, a table built by an earlier lookup would go on answering the old texts.
  main->DropLookupCache();
  if (_loadedDictionaries.empty())
    _loadedDictionaries.push_back(main);
  else
    _loadedDictionaries[0] = main;
  // The language is the same, but listeners have to read their texts again.
  LanguageChanged.Raise();
}

#if GAME_DEVELOPER_TOOLS
std::shared_ptr<engine::HttpRequest> LocalizationService::CI_FetchRecent(engine::HttpClient& client,
                                                                        const std::string& exportAddress) {
  auto code = LocalizationConstants::crowdinCodeForLanguage(_loadedLanguage).value_or("en");
  auto request = engine::HttpRequest::Get(engine::Format(exportAddress, code));
  request->SetTimeout(30);
  // The callback holds a bare this pointer, so the service has to outlive the request.
  request->SetCompletedCallback([this](engine::HttpRequest& done) {
    if (done.result() != engine::HttpResult::Success || done.responseCode() != 200) {
      engine::Log::Error("Translation refresh failed: " + done.url());
      return;
    }
    try {
      ApplyFetchedTexts(done.body());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Translation refresh failed: ") + e.what());
    }
  });
  client.Send(request);
  return request;
}
#endif
