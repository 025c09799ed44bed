/*
 * Translates ad enums to and from their text names, and networks to one-letter codes. Name lookups
 * match exactly, including case, and give nullopt for anything else.
 */
#include "sdk/ad_mediation/ad_types.h"

namespace Drumvale {

std::optional<AdType> AdTypeFromName(std::string_view name) {
  if (name == "INTERSTITIAL") return AdType::INTERSTITIAL;
  if (name == "REWARDED_VIDEO") return AdType::REWARDED_VIDEO;
  return std::nullopt;
}

std::optional<AdState> AdStateFromName(std::string_view name) {
  if (name == "AVAILABLE") return AdState::AVAILABLE;
  if (name == "UNAVAILABLE") return AdState::UNAVAILABLE;
  return std::nullopt;
}

// Everything but INTERSTITIAL reads as REWARDED_VIDEO, so a new type needs its own branch here.
std::string_view NameOf(AdType type) { return type == AdType::INTERSTITIAL ? "INTERSTITIAL" : "REWARDED_VIDEO"; }

std::string_view NameOf(AdState state) { return state == AdState::AVAILABLE ? "AVAILABLE" : "UNAVAILABLE"; }

std::string NetworkCode(AdNetworkType network) {
  switch (network) {
    case AdNetworkType::FAN: return "F";
    case AdNetworkType::ADMOB: return "A";
    case AdNetworkType::LOOM: return "M";
    case AdNetworkType::VUNGLE: return "V";
    case AdNetworkType::APPLOVIN: return "L";
    case AdNetworkType::IRONSOURCE: return "I";
  }
  // Reached only by a value outside the listed networks.
  return "";
}

}  // namespace Drumvale
