/*
 * Polls two process-wide flags each frame: Dismiss sets the first, and the Update that first sees
 * it sets the second and starts the fade, so neither a later frame nor a new splash starts
 * another. When the fade ends, or at once without a canvas group, OnFaded reports the finished
 * launch and destroys the splash.
 */
#include "shell/splash/splash_screen.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/splash/dont_ever_destroy_services.h"

bool SplashScreen::dismissed_ = false;
bool SplashScreen::hiding_ = false;

void SplashScreen::Dismiss() { dismissed_ = true; }

void SplashScreen::ResetForTests() {
  dismissed_ = false;
  hiding_ = false;
}

void SplashScreen::Start() { engine::Object::DontDestroyOnLoad(&gameObject()); }

void SplashScreen::Update() {
  startedHiding_ = false;
  if (!dismissed_ || hiding_) return;
  startedHiding_ = true;
  hiding_ = true;
  ZynDebug::Log("Dismiss Loading screen");
  if (!_canvasGroup) {
    OnFaded();
    return;
  }
  auto sequence = engine::tweens::Sequence();
  sequence.Append(engine::tweens::Fade(*_canvasGroup, 0.f, FadeSeconds));
  sequence.SetUpdate(true);
  // The callback tests this reference before using it, as the splash may be gone before the fade
  // ends.
  auto self = engine::Ref<SplashScreen>(std::static_pointer_cast<SplashScreen>(shared_from_this()));
  sequence.OnComplete([self] {
    if (self) self->OnFaded();
  });
}

void SplashScreen::OnFaded() {
  if (auto holder = DontEverDestroyServices::FindInstance(); holder && holder->trackingService)
    holder->trackingService->OnLaunchFinished();
  engine::Object::Destroy(&gameObject());
}
