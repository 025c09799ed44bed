/*
 * Plays the three parts of the splash effect together and checks at start that they are assigned.
 * Start throws for the first part missing, while Play skips an absent part.
 */
#include "round/specials/color_splash/color_splash_boost_trigger_effect_view.h"

#include "engine/runtime/exceptions.h"

void ColorSplashBoostTriggerEffectView::Start() {
  if (!_cloudEffect)
    throw engine::ArgumentNullException("Cloud Effect", "ColorSplashBoostTriggerEffectView Failure: No cloud effect defined!");
  if (!_starEffect)
    throw engine::ArgumentNullException("Star Effect", "ColorSplashBoostTriggerEffectView Failure: No star effect defined!");
  if (!_lensFlareEffect)
    throw engine::ArgumentNullException("Lens Flare Effect",
                                        "ColorSplashBoostTriggerEffectView Failure: No lens flare effect defined!");
}

void ColorSplashBoostTriggerEffectView::Play() {
  ++plays_;
  // Each reference is tested again, so Play does not depend on Start having run.
  if (_cloudEffect) _cloudEffect->Play();
  if (_starEffect) _starEffect->Play();
  if (_lensFlareEffect) _lensFlareEffect->Play();
}
