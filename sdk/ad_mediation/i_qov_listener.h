#pragma once
// What the mediation plug-in reports. Calls arrive on the plug-in's own thread;
// moving the work to the main thread is the listener's task.
#include <string>

#include "sdk/ad_mediation/ad_types.h"

namespace Drumvale {

class IQovListener {
 public:
  virtual ~IQovListener() = default;
  virtual void OnLoaded(const std::string& placementName, AdType type, const std::string& loadedProvider) = 0;
  virtual void OnFailedToLoad(const std::string& placementName, AdType type, const std::string& error) = 0;
  virtual void OnFailedToShow(const std::string& placementName, AdType type, const std::string& error) = 0;
  virtual void OnOpened(const std::string& placementName, AdType type) = 0;
  virtual void OnImpression(const std::string& placementName, AdType type) = 0;
  virtual void OnStateChanged(const std::string& placementName, AdType type, AdState state) = 0;
  virtual void OnClosed(const std::string& placementName, AdType type) = 0;
  virtual void OnRewardedVideoCompleted(const std::string& placementId, const Reward& reward) = 0;
  virtual void OnClicked(const std::string& placementName, AdType type) = 0;
};

}  // namespace Drumvale
