#pragma once
// The round's countdown on screen: whole seconds as text, a bar with a sprite per time
// range, and the countdown sound locked to the clock in the last seconds.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "puzzle_engine/events/ingame_time_info.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/kernel/view.h"

class ITimerView {
 public:
  virtual ~ITimerView() = default;
  virtual void Init(bool timerAvailable, const IngameTimeInfo& time) = 0;
  virtual void UpdateTimeRounded(int seconds) = 0;
  virtual void UpdateTimePrecise(float seconds) = 0;
  virtual void GamePaused(bool paused) = 0;
};

class TimerView : public engine::Copyable<TimerView, View>, public ITimerView {
 public:
  struct ProgressBarViewState {
    // A sprite, which will be applied to the progress bar as soon as its TimeRange is in scope.
    std::shared_ptr<const engine::Sprite> ProgressBarStateSprite;
    // The range from X -> Y in seconds, where the state will be applied.
    IntVector2 TimeRange{0, 60};
  };

  void Init(bool timerAvailable, const IngameTimeInfo& time) override;
  void UpdateTimeRounded(int seconds) override;
  void UpdateTimePrecise(float seconds) override;
  void GamePaused(bool paused) override;

  float Progress() const;
  int TimeProgress() const { return timeProgressInSeconds; }
  // The editor's check of the states: logs the first faulty one.
  void ValidateProgressStates() const;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("timeText", _timeText);
    visit("progressBarRect", _progressBarRect);
    visit("progressSprite", _progressSprite);
    visit("countdownAudioSource", _countdownAudioSource, false);
  }

  engine::Ref<engine::Label> _timeText;
  engine::Ref<engine::RectTransform> _progressBarRect;
  engine::Ref<engine::Image> _progressSprite;
  std::shared_ptr<const engine::Sprite> _defaultProgressSprite;
  engine::Ref<engine::AudioSource> _countdownAudioSource;
  std::vector<ProgressBarViewState> _progressStates;

 private:
  void SetText();
  void DrawProgress(float progress);
  void UpdateCountdownSound(float secondsLeft);
  static bool SoundEnabled();

  bool isTimeSystemAvailable = false;
  float timePrecise = 0.f;
  int timeProgressInSeconds = 0;
  int timeLimitInSeconds = -1;
};

GAME_TYPE_NAME(TimerView, "TimerView")
