/*
 * Turns a UTC end time into label text. StartCounting stores the callback and the target and calls
 * UpdateView at once; after that Update adds up game time and calls it again whenever
 * RefreshSeconds has gone by. UpdateView measures what is left against the clock, so adding up
 * frames decides when the text changes but not what it says. It passes the rest to the subclass's
 * Show, or runs the callback when the end has passed.
 */
#include "shell/widgets/countdown_timers.h"

#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/runtime/format.h"

void CountdownTimerDigitGroup::UpdateText(int amount, bool twoDigits) {
  if (amount == _cachedAmount) return;
  if (_amountText) _amountText->text = twoDigits ? engine::Format("{0:00}", amount) : std::to_string(amount);
  _cachedAmount = amount;
}

engine::TimeSpan CountdownBase::Remaining(engine::SystemTime target) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // TimeSpan counts ticks of 100 ns, so 1.5 s become 15,000,000; a target in the past gives a
  // negative span.
  return engine::TimeSpan(std::chrono::duration_cast<Ticks>(target - engine::Clock::UtcNow()).count());
}

void CountdownBase::StopCounting() {
  _targetDateTime = {};
  _onTimeFinished = nullptr;
}

void CountdownBase::Update() {
  if (!IsCounting()) return;
  _timeSinceLastUpdateView += engine::Time::deltaTime();
  if (_timeSinceLastUpdateView < RefreshSeconds()) return;
  UpdateView();
  _timeSinceLastUpdateView = 0.f;
}

void CountdownBase::UpdateView() {
  if (!IsCounting()) return;
  const engine::TimeSpan remaining = Remaining(_targetDateTime);
  // Exactly zero still goes to Show, so the display can reach zero; the callback then waits for a
  // later refresh.
  if (remaining.TotalSeconds() < 0) {
    // The callback may start the timer again; only an unchanged target goes idle.
    const auto finished = _targetDateTime;
    // Moved out before the call, so a StartCounting inside the callback can store a new one
    // without destroying the function that is running.
    auto callback = std::move(_onTimeFinished);
    _onTimeFinished = nullptr;
    if (callback) callback();
    if (_targetDateTime == finished) {
      _targetDateTime = {};
      _onTimeFinished = nullptr;
    }
    return;
  }
  Show(remaining);
}

void SpanCountdown::StartCounting(engine::TimeSpan remaining, FinishCallback onFinished) {
  // Stored first, because SetRemainingTime refreshes at once and a negative span finishes right
  // there.
  _onTimeFinished = std::move(onFinished);
  SetRemainingTime(remaining);
}

void SpanCountdown::StartCounting(engine::SystemTime endTimeUtc, FinishCallback onFinished) {
  _onTimeFinished = std::move(onFinished);
  SetRemainingTime(Remaining(endTimeUtc));
}

void SpanCountdown::SetRemainingTime(engine::TimeSpan remaining) {
  _targetDateTime = engine::Clock::UtcNow() + std::chrono::duration_cast<engine::SystemTime::duration>(
                                                   std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(
                                                       remaining.Ticks()));
  UpdateView();
}

void CountdownTimer::Show(engine::TimeSpan remaining) {
  if (_daysDigitGroup) _daysDigitGroup->UpdateText(remaining.Days(), true);
  if (_hoursDigitGroup) _hoursDigitGroup->UpdateText(remaining.Hours(), true);
  if (_minutesDigitGroup) _minutesDigitGroup->UpdateText(remaining.Minutes(), true);
  if (_secondsDigitGroup) _secondsDigitGroup->UpdateText(remaining.Seconds(), true);
}

void CountdownTimerNew::Start() {
  if (_timerIcon) _timerIcon->SetActive(ShowTimerIcon);
}

void CountdownTimerNew::UpdateClockSpeed(float speed) {
  if (!_timerIcon || !_timerIcon->activeSelf() || !_timerAnimator) return;
  for (const auto& state : _timerAnimator->states()) state->speed = speed;
}

void CountdownTimerNew::Show(engine::TimeSpan remaining) {
  const int d = remaining.Days(), h = remaining.Hours(), m = remaining.Minutes(), s = remaining.Seconds();
  auto show = [](const engine::Ref<CountdownTimerDigitGroup>& group, bool shown, int amount) {
    if (!group) return;
    group->gameObject().SetActive(shown);
    if (shown) group->UpdateText(amount, false);
  };
  if (d > 0) {
    show(_daysDigitGroup, true, d);
    show(_hoursDigitGroup, true, h);
    show(_minsDigitGroup, false, m);
    show(_secDigitGroup, false, s);
    // RefreshSeconds returns this, so the next refresh comes after an hour of game time. The clock
    // icon slows to match, to 0.02 with the default speed of 1.
    updateFrequency = 3600;
    UpdateClockSpeed(_updateClockSpeed * 0.02f);
  } else if (h > 0) {
    show(_daysDigitGroup, false, d);
    show(_hoursDigitGroup, true, h);
    show(_minsDigitGroup, true, m);
    show(_secDigitGroup, false, s);
    updateFrequency = 60;
    UpdateClockSpeed(_updateClockSpeed * 0.06f);
  } else {
    show(_daysDigitGroup, false, d);
    show(_hoursDigitGroup, false, h);
    // 42 s hide the minutes and show 42; 189 s show 3 and 9.
    show(_minsDigitGroup, m > 0, m);
    show(_secDigitGroup, true, s);
    updateFrequency = 1;
    UpdateClockSpeed(_updateClockSpeed * 0.15f);
  }
}

void CountdownTimerJoined::StartCounting(engine::SystemTime endTimeUtc, FinishCallback onFinished) {
  _onTimeFinished = std::move(onFinished);
  _targetDateTime = endTimeUtc;
  UpdateView();
}

void CountdownTimerJoined::Show(engine::TimeSpan remaining) {
  if (!_hoursMinutesSecondsText) return;
  // TotalHours does not wrap at a day: 49 h 5 min 3 s give 49:05:03, where Hours() would give 1.
  // 59 min 59 s truncate to 0 hours and drop the field.
  const int hours = static_cast<int>(remaining.TotalHours());
  _hoursMinutesSecondsText->text = hours <= 0
                                       ? engine::Format("{0:00}:{1:00}", remaining.Minutes(), remaining.Seconds())
                                       : engine::Format("{0:00}:{1:00}:{2:00}", hours, remaining.Minutes(),
                                                        remaining.Seconds());
}
