#pragma once
// The road to the tailored-ads popups for screens below the consent popups' layer (the
// settings screen, the video-ad flow): each call prepares the "zintu_legal_ads" texts for
// the current language, shows the popup and ends once it was dismissed. The prompts module
// derives the real road and app/ binds it; on its own it shows nothing (null: nothing to
// wait for).
#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"

class TailoredAdsPopups {
 public:
  virtual ~TailoredAdsPopups() = default;
  // The consent question; the answer is in UserSettings once the routine ends.
  virtual engine::RoutinePtr ShowTailoredAdsPopup() { return nullptr; }
  virtual engine::RoutinePtr ShowTailoredAdsInfoPopup() { return nullptr; }
};

GAME_TYPE_NAME(TailoredAdsPopups, "TailoredAdsPopups")
