#pragma once
// The mediation bridge's enumerations and the reward the plug-in reports, with the
// exact-name conversions the listener proxy applies to the plug-in's texts.
#include <optional>
#include <string>
#include <string_view>

namespace Drumvale {

enum class AdType { INTERSTITIAL = 0, REWARDED_VIDEO = 1 };
enum class AdState { AVAILABLE = 0, UNAVAILABLE = 1 };
enum class AdNetworkType { FAN = 0, ADMOB = 1, LOOM = 2, VUNGLE = 3, APPLOVIN = 4, IRONSOURCE = 5 };
enum class PrivacyConsent { RESTRICTED = 0, NON_RESTRICTED = 1, UNKNOWN = -1 };
enum class GdprConsent { NON_PERSONALIZED = 0, PERSONALIZED = 1, UNKNOWN = -1 };

struct Reward {
  std::string name;    // the reward item, as the plug-in sent it
  std::string amount;  // the amount as text
  bool operator==(const Reward&) const = default;
};

// Case-exact; nothing for any other text.
std::optional<AdType> AdTypeFromName(std::string_view name);
std::optional<AdState> AdStateFromName(std::string_view name);
std::string_view NameOf(AdType type);
std::string_view NameOf(AdState state);

// The plug-in's one-letter network code; empty for a value outside the enumeration.
std::string NetworkCode(AdNetworkType network);

}  // namespace Drumvale
