/*
 * Gathers facts about the machine from the kernel, /proc, /sys and the environment, and holds one
 * process-wide set of them. The set is filled on the first CurrentDeviceFacts call, and stays as
 * it is until it is replaced or reset; a source that cannot be read leaves the field's default or
 * an empty value instead of failing. Access to the set goes through one mutex, and callers get
 * copies. The parsers for locale and proxy texts keep no state and can be used alone.
 */
#include "engine/platform/device_facts.h"

#include <sys/utsname.h>
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/runtime/int_parse.h"

namespace engine {
namespace {

// A text of nothing but whitespace becomes empty: the first erase then removes everything, and the
// npos check keeps the second one in range.
std::string Trim(std::string s) {
  const char* ws = " \t\r\n";
  s.erase(0, s.find_first_not_of(ws));
  auto end = s.find_last_not_of(ws);
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in && std::getline(in, line)) return Trim(line);
  return {};
}

// Treats an empty variable like a missing one, which lets the lookups below fall through to the
// next name.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

std::mutex& FactsMutex() {
  static std::mutex m;
  return m;
}
// Use only with FactsMutex held. Empty means the machine has not been read yet, or the facts were
// reset.
std::optional<DeviceFacts>& Installed() {
  static std::optional<DeviceFacts> facts;
  return facts;
}

struct LanguageEntry {
  const char* code;
  const char* name;
};
// Chinese is absent because LanguageFromLocale settles it before searching here, the code alone
// not telling the script.
constexpr LanguageEntry kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},   {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},    {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},   {"sr", "Serbo-Croatian"}, {"hr", "Serbo-Croatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

// MemTotal is given in kB, so 16384000 becomes 16000. The result is 0 when the file cannot be
// opened or parsing stops before that key.
std::int32_t MemoryMegabytes() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long kb = 0;
  std::string unit;
  while (in >> key >> kb >> unit)
    if (key == "MemTotal:") return static_cast<std::int32_t>(kb / 1024);
  return 0;
}

// The first "model name" line is enough, as the file repeats it for each processor. Where there is
// no such line the result is empty.
std::string ProcessorType() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) {
      auto colon = line.find(':');
      if (colon != std::string::npos) return Trim(line.substr(colon + 1));
    }
  }
  return {};
}

}  // namespace

void LanguageFromLocale(const std::string& locale, std::string& name, std::string& code) {
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
    name = "English";
    code = "en";
    return;
  }
  // Cuts at the first separator, so "de_DE.UTF-8" gives "de"; without a separator the whole text
  // is the language. The lower-casing is plain ASCII and does not depend on the process locale.
  std::string lang = locale.substr(0, locale.find_first_of("_.@-"));
  for (auto& c : lang)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lang == "zh") {
    code = "zh";
    // Taiwan, Hong Kong, Macao and the Hant script write traditional characters.
    bool traditional = locale.find("_TW") != std::string::npos || locale.find("_HK") != std::string::npos ||
                       locale.find("_MO") != std::string::npos || locale.find("Hant") != std::string::npos;
    name = traditional ? "Chinese (Traditional)" : "Chinese (Simplified)";
    return;
  }
  for (const auto& e : kLanguages) {
    if (lang == e.code) {
      name = e.name;
      code = e.code;
      return;
    }
  }
  name = "Unknown";
  code.clear();
}

ProxySettings ProxyFromUrl(const std::string& url) {
  ProxySettings p;
  std::string rest = Trim(url);
  if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
  // The path goes before the '@' search, so an '@' inside the path is not taken for the end of the
  // credentials.
  rest = rest.substr(0, rest.find('/'));
  if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);  // credentials stay out
  std::string host = rest, port;
  // A bracketed IPv6 host holds colons of its own, so only a colon right after the closing bracket
  // starts a port. The brackets stay part of the host.
  if (!rest.empty() && rest.front() == '[') {
    auto close = rest.find(']');
    host = rest.substr(0, close == std::string::npos ? rest.size() : close + 1);
    if (close != std::string::npos && close + 1 < rest.size() && rest[close + 1] == ':') port = rest.substr(close + 2);
  } else if (auto colon = rest.rfind(':'); colon != std::string::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  p.host = host;
  // A port that does not parse or lies outside 1 to 65535 is dropped and stays 0, while the host
  // is kept.
  std::int32_t n = 0;
  if (!port.empty() && TryParseInt32(port, n) && n > 0 && n <= 65535) p.port = n;
  return p;
}

// CLOCK_BOOTTIME also counts time spent suspended, unlike CLOCK_MONOTONIC. 12 s and 345678901 ns
// give 12345.
std::int64_t SystemMillisecondsSinceBoot() {
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return 0;
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

DeviceFacts SystemDeviceFacts() {
  DeviceFacts f;
  utsname u{};
  if (uname(&u) == 0) {
    f.deviceCode = u.machine;
    f.operatingSystem = std::string(u.sysname) + " " + u.release;
    int major = 0, minor = 0;
    char dot = 0;
    std::istringstream release(u.release);
    // Reads just the two leading numbers: "5.15.0-91" gives 5 and 15, so 515. A release that does
    // not start this way leaves the level at 0.
    if (release >> major >> dot >> minor) f.apiLevel = major * 100 + minor;
  }
  if (auto vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor"); !vendor.empty()) {
    f.manufacturer = vendor;
    f.brand = vendor;
  }
  if (auto product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name"); !product.empty()) f.model = product;
  f.machineId = ReadFirstLine("/etc/machine-id");
  if (f.machineId.empty()) f.machineId = ReadFirstLine("/var/lib/dbus/machine-id");
  // The order follows POSIX: LC_ALL overrides the category variable, which overrides LANG.
  const char* locale = Env("LC_ALL");
  if (!locale) locale = Env("LC_MESSAGES");
  if (!locale) locale = Env("LANG");
  LanguageFromLocale(locale ? locale : "", f.systemLanguage, f.systemLanguageCode);
  const char* proxy = Env("http_proxy");
  if (!proxy) proxy = Env("HTTP_PROXY");
  if (proxy) f.proxy = ProxyFromUrl(proxy);
  const char* noProxy = Env("no_proxy");
  if (!noProxy) noProxy = Env("NO_PROXY");
  if (noProxy) f.proxy.exclusionList = noProxy;
  f.processorType = ProcessorType();
  f.systemMemoryMegabytes = MemoryMegabytes();
  f.millisecondsSinceBoot = SystemMillisecondsSinceBoot;
  return f;
}

// The lock is held while the machine is read, so two threads asking first do not both read it.
DeviceFacts CurrentDeviceFacts() {
  std::lock_guard lock(FactsMutex());
  if (!Installed()) Installed() = SystemDeviceFacts();
  return *Installed();
}

void SetDeviceFacts(DeviceFacts facts) {
  std::lock_guard lock(FactsMutex());
  Installed() = std::move(facts);
}

void ResetDeviceFacts() {
  std::lock_guard lock(FactsMutex());
  Installed().reset();
}

// The function is called on a copy, after the lock is released, so a replacement may itself use
// the facts without deadlock.
std::int64_t MillisecondsSinceBoot() {
  auto facts = CurrentDeviceFacts();
  return facts.millisecondsSinceBoot ? facts.millisecondsSinceBoot() : 0;
}

// Remembers whether anything was installed, since "nothing yet" must be restored as such for the
// machine to be read on next use. Nested scopes have to end in reverse order, or an outer set is
// put back too early.
ScopedDeviceFacts::ScopedDeviceFacts(DeviceFacts facts) {
  std::lock_guard lock(FactsMutex());
  hadPrevious_ = Installed().has_value();
  if (hadPrevious_) previous_ = *Installed();
  Installed() = std::move(facts);
}

ScopedDeviceFacts::~ScopedDeviceFacts() {
  std::lock_guard lock(FactsMutex());
  if (hadPrevious_)
    Installed() = std::move(previous_);
  else
    Installed().reset();
}

}  // namespace engine
