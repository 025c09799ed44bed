/*
 * Derives the device model, language code, system version and install age from the engine's device
 * facts. A language goes from name to number to code, through a table whose positions are the
 * numbers. The install time is the only state: it is worked out on first use and kept until reset.
 */
#include "telemetry/tracking/device_statics.h"

#include <array>
#include <cctype>
#include <string_view>

#include "engine/platform/device_facts.h"
#include "foundation/utilities/time.h"

namespace Zintu::Services::Tracking {

namespace {
// An entry's position in the table is its language number, so inserting or reordering entries
// changes the result of both lookups.
struct LanguageEntry {
  std::string_view name;
  std::string_view code;
};
// By the engine's system-language number.
constexpr std::array<LanguageEntry, 40> Languages{{
    {"Afrikaans", "af"}, {"Arabic", "ar"},    {"Basque", "eu"},     {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Catalan", "ca"},   {"Chinese", "zh"},   {"Czech", "cs"},      {"Danish", "da"},     {"Dutch", "nl"},
    {"English", "en"},   {"Estonian", "et"},  {"Faroese", "fo"},    {"Finnish", "fi"},    {"French", "fr"},
    {"German", "de"},    {"Greek", "el"},     {"Hebrew", "he"},     {"Hungarian", "hu"},  {"Icelandic", "is"},
    {"Indonesian", "id"}, {"Italian", "it"},  {"Japanese", "jp"},   {"Korean", "kr"},     {"Latvian", "lv"},
    {"Lithuanian", "lt"}, {"Norwegian", "nb"}, {"Polish", "pl"},    {"Portuguese", "pt"}, {"Romanian", "ro"},
    {"Russian", "ru"},   {"SerboCroatian", "sr"}, {"Slovak", "sk"}, {"Slovenian", "sl"},  {"Spanish", "es"},
    {"Swedish", "sv"},   {"Thai", "th"},      {"Turkish", "tr"},    {"Ukrainian", "uk"},  {"Vietnamese", "vi"},
}};

struct InstallState {
  std::optional<engine::DateTime> installTime;
};
InstallState& Install() {
  static InstallState state;
  return state;
}
}  // namespace

std::string DeviceType::type() { return engine::CurrentDeviceFacts().model; }

int Language::LanguageNumber(const std::string& englishName) {
  for (std::size_t i = 0; i < Languages.size(); ++i)
    if (Languages[i].name == englishName) return static_cast<int>(i);
  // The table spells this name without the hyphen; 31 is that entry's position.
  if (englishName == "Serbo-Croatian") return 31;
  // 40 and 41 lie past the last position, 39, so CodeForLanguageNumber answers "en" for them,
  // while plain "Chinese" is 6 and gives "zh".
  if (englishName == "Chinese (Simplified)") return 40;
  if (englishName == "Chinese (Traditional)") return 41;
  return -1;
}

std::string Language::CodeForLanguageNumber(int number) {
  // Also catches the -1 that LanguageNumber returns for an unknown name.
  if (number < 0 || number >= static_cast<int>(Languages.size())) return "en";
  return std::string(Languages[static_cast<std::size_t>(number)].code);
}

std::string Language::SystemLanguageISOCode() {
  return CodeForLanguageNumber(LanguageNumber(engine::CurrentDeviceFacts().systemLanguage));
}

std::string OperatingSystem::VersionFromDescription(const std::string& description) {
  std::size_t start = 0;
  // For "Android OS 13 / API-33" the pieces "Android" and "OS" fail on their letters and "13" is
  // returned. Neighbouring separators give empty pieces, which never match. After the last piece,
  // start is size + 1 and the loop ends.
  while (start <= description.size()) {
    std::size_t end = description.find_first_of(" _", start);
    if (end == std::string::npos) end = description.size();
    std::string_view piece(description.data() + start, end - start);
    bool versionLike = !piece.empty();
    // The cast is needed because the character tests are undefined for negative char values, as in
    // non-ASCII text.
    for (char c : piece)
      if (!std::isdigit(static_cast<unsigned char>(c)) && !std::ispunct(static_cast<unsigned char>(c)))
        versionLike = false;
    if (versionLike) return std::string(piece);
    start = end + 1;
  }
  return description;
}

std::string OperatingSystem::version() { return VersionFromDescription(engine::CurrentDeviceFacts().operatingSystem); }

engine::DateTime Statistics::InstallTime() {
  auto& state = Install();
  if (!state.installTime) {
    const std::int64_t milliseconds = engine::CurrentDeviceFacts().firstInstallTimeMilliseconds;
    // Zero counts as unknown and the current time is used. Keeping that value lets SinceAppInstall
    // grow during the run instead of restarting at each call.
    state.installTime = milliseconds == 0 ? ::Time::UtcNow() : engine::DateTime::FromUnixSeconds(milliseconds / 1000);
  }
  return *state.installTime;
}

engine::TimeSpan Statistics::SinceAppInstall() { return ::Time::UtcNow() - InstallTime(); }

void Statistics::ResetForTests() { Install().installTime.reset(); }

}  // namespace Zintu::Services::Tracking
