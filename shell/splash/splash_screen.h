#pragma once
// The launch splash: covers the screen until the first screen is ready, then fades out
// once per process (also across soft restarts) and ends the launch measurement.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/canvas_group.h"

class SplashScreen : public engine::Component {
 public:
  static constexpr float FadeSeconds = 0.8f;

  engine::Ref<engine::CanvasGroup> _canvasGroup;

  static void Dismiss();
  static bool Dismissed() { return dismissed_; }
  static bool Hiding() { return hiding_; }
  // Tests only: a fresh process.
  static void ResetForTests();

  void Start() override;
  void Update() override;
  bool updateWasIdle() const override { return !startedHiding_; }

 private:
  void OnFaded();
  bool startedHiding_ = true;

  // Process-wide: once set they stay set for the run.
  static bool dismissed_;
  static bool hiding_;
};

GAME_TYPE_NAME(SplashScreen, "SplashScreen")
