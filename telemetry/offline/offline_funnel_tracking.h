#pragma once
// Funnel steps without a collector: nothing is sent.
#include "shell/neighbours/i_funnel_tracking.h"

class OfflineFunnelTracking : public IFunnelTracking {
 public:
  void Initialize() override {}
  void TrackFeatureOpened(const std::string&) override {}
  void TrackIntroIngameTutorialTap(int) override {}
  void TrackIntroLogin() override {}
  void TrackIntroWelcomeScreen() override {}
};
