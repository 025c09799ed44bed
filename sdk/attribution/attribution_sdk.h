#pragma once
// Stand-in for the attribution SDK (a platform component on phones): session parameters,
// the start with an app token and environment, plain events and revenue events. This
// desktop platform has no such SDK, so the stand-in only records what it was asked, in
// order, for tests and tools to read. Main thread only.
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class Attribution {
 public:
  enum class Environment : int { Sandbox = 0, Production = 1 };
  enum class LogLevel : int { Verbose = 0, Info = 1, Warn = 2, Error = 3, Suppress = 4 };

  struct Config {
    std::string appToken;
    Environment environment = Environment::Sandbox;
    LogLevel logLevel = LogLevel::Info;
  };

  struct Event {
    std::string token;
    // A revenue event carries its amount and ISO currency code.
    std::optional<double> revenue;
    std::string currency;
  };

  // What the SDK was asked, in order.
  struct Call {
    enum class Kind : int { SessionCallbackParameter, SessionPartnerParameter, Start, TrackEvent };
    Kind kind = Kind::TrackEvent;
    std::string key;    // parameter key
    std::string value;  // parameter value
    Config config;      // Start
    Event event;        // TrackEvent
  };

  static void AddSessionCallbackParameter(const std::string& key, const std::string& value);
  static void AddSessionPartnerParameter(const std::string& key, const std::string& value);
  static void Start(const Config& config);
  // Events before the start are kept by the SDK and recorded all the same.
  static void TrackEvent(const Event& event);

  static bool IsStarted();
  static const std::vector<Call>& Calls();
  static void Reset();
};

}  // namespace sdk
