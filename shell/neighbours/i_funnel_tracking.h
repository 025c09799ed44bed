#pragma once
// The funnel steps of a new player's first levels; telemetry implements it. Steps go out
// only below level 16 and only when the step table lists them.
#include <string>

#include "engine/runtime/type_name.h"

class IFunnelTracking {
 public:
  virtual ~IFunnelTracking() = default;
  virtual void Initialize() = 0;
  virtual void TrackIntroWelcomeScreen() = 0;
  virtual void TrackIntroLogin() = 0;
  // "feature_level{0}_{1}" with the player's level and the name.
  virtual void TrackFeatureOpened(const std::string& featureName) = 0;
  virtual void TrackFreeGiftBoost() {}
  virtual void TrackIntroIngameTutorialTap(int step) = 0;
  // "round_level{0}_startofround" and "round_level{0}_endofround" with the level the
  // round is played at.
  virtual void TrackStartRound(int /*level*/) {}
  virtual void TrackEndRound(int /*level*/) {}
};

GAME_TYPE_NAME(IFunnelTracking, "IFunnelTracking")
