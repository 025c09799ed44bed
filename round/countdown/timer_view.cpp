/*
 * Shows the time left that its caller passes in and keeps no clock of its own. Init stores the
 * limit and the first values; after that the whole seconds drive the text and the choice of
 * sprite, while the precise seconds drive the bar's width and the countdown sound.
 */
#include "round/countdown/timer_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/runtime/log.h"
#include "shell/audio/audio_manager.h"

void TimerView::Init(bool timerAvailable, const IngameTimeInfo& time) {
  isTimeSystemAvailable = timerAvailable;
  timeLimitInSeconds = time.TimeLimitInSeconds();
  timeProgressInSeconds = time.CountdownAndBonusTimeInSeconds();
  timePrecise = time.CountdownAndBonusTimePrecise();
  // Starts with a full bar whatever time is left; the sprite already follows the seconds stored
  // above.
  DrawProgress(1.f);
  gameObject().SetActive(timerAvailable);
  if (timerAvailable) SetText();
}

void TimerView::UpdateTimeRounded(int seconds) {
  timeProgressInSeconds = seconds;
  if (isTimeSystemAvailable) SetText();
}

void TimerView::UpdateTimePrecise(float seconds) {
  timePrecise = seconds;
  if (!isTimeSystemAvailable) {
    DrawProgress(1.f);
    return;
  }
  DrawProgress(Progress());
  // At 0 or below the sound is left as it is, neither moved nor stopped.
  if (seconds > 0.f && SoundEnabled()) UpdateCountdownSound(seconds);
}

void TimerView::GamePaused(bool paused) {
  if (!_countdownAudioSource) return;
  if (!paused) {
    _countdownAudioSource->UnPause();
  } else if (_countdownAudioSource->isPlaying() && SoundEnabled()) {
    _countdownAudioSource->Pause();
  }
}

float TimerView::Progress() const {
  // Without a limit the bar stays full, which also avoids dividing by zero.
  if (timeLimitInSeconds <= 0) return 1.f;
  return std::clamp(timePrecise / static_cast<float>(timeLimitInSeconds), 0.f, 1.f);
}

void TimerView::SetText() {
  if (_timeText) _timeText->text = std::to_string(timeProgressInSeconds);
}

void TimerView::DrawProgress(float progress) {
  if (_progressBarRect) _progressBarRect->anchorMax.x = progress;
  if (!_progressSprite) return;
  std::shared_ptr<const engine::Sprite> sprite = _defaultProgressSprite;
  // Both ends of a range belong to it and the first match wins; if none matches, the default
  // sprite stays.
  for (const ProgressBarViewState& state : _progressStates) {
    if (timeProgressInSeconds >= state.TimeRange.x && timeProgressInSeconds <= state.TimeRange.y) {
      sprite = state.ProgressBarStateSprite;
      break;
    }
  }
  if (_progressSprite->sprite != sprite) _progressSprite->sprite = sprite;
}

void TimerView::UpdateCountdownSound(float secondsLeft) {
  // The second state defines the sound window, so with fewer than two states there is no sound.
  if (!_countdownAudioSource || _progressStates.size() < 2) return;
  const float windowStart = static_cast<float>(_progressStates[1].TimeRange.y);
  engine::AudioSource& sound = *_countdownAudioSource;
  if (std::ceil(secondsLeft) <= windowStart) {
    // The clip's position is the time since the window opened: with a start of 10 and 8 s left, it
    // is 2 s in.
    const float position = windowStart - secondsLeft;
    if (!sound.isPlaying()) {
      sound.SetTime(position);
      sound.Play();
    } else if (std::fabs(sound.time() - position) >= 0.1f) {
      // Seeks only when the clip is off by a tenth of a second or more; smaller drift is left
      // alone to avoid constant jumps.
      sound.SetTime(position);
    }
  } else if (sound.isPlaying()) {
    sound.Stop();
  }
}

bool TimerView::SoundEnabled() {
  // Without the audio manager (headless tools) the setting counts as on.
  return !AudioManager::Instance() || AudioManager::IsAudioEnabled();
}

void TimerView::ValidateProgressStates() const {
  for (const ProgressBarViewState& state : _progressStates)
    if (!state.ProgressBarStateSprite)
      engine::Log::Error("Found ProgressBarViewState element with empty/unassigned/missing progress sprite");
  for (const ProgressBarViewState& state : _progressStates) {
    if (state.TimeRange.x >= state.TimeRange.y) {
      engine::Log::Error("Incorrect TimeRange! Time(x >= y)");
      break;
    }
  }
}
