#pragma once
// The funnel steps of a new player's first levels; telemetry implements it.
#include <string>

#include "engine/runtime/type_name.h"

class IFunnelTracking {
 public:
  virtual ~IFunnelTracking() = default;
  virtual void Initialize() = 0;
  virtual void TrackFeatureOpened(const std::string& featureName) = 0;
  virtual void TrackIntroIngameTutorialTap(int step) = 0;
  virtual void TrackIntroLogin() = 0;
  virtual void TrackIntroWelcomeScreen() = 0;
  // "round_level{0}_startofround" and "round_level{0}_endofround" with the player's level.
  virtual void TrackStartRound(int /*level*/) {}
  virtual void TrackEndRound(int /*level*/) {}
  virtual void TrackFreeGiftBoost() {}
};

GAME_TYPE_NAME(IFunnelTracking, "IFunnelTracking")
