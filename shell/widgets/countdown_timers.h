#pragma once
// Countdowns to a UTC end time, refreshed on a cadence of game time, that call back once
// the end has passed and then idle. The zero time (the epoch) means "not counting".
//   CountdownTimer: days, hours, minutes and seconds digit groups, each optional.
//   CountdownTimerNew: the two largest units, a ticking clock icon, a cadence per unit.
//   CountdownTimerJoined: one label, "mm:ss" under an hour, else "hh:mm:ss" (hours unbounded).
#include <functional>

#include "engine/animation/animation.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/date_time.h"
#include "engine/ui/label.h"
#include "shell/widgets/countdown_timer_digit_group.h"

// The state all three share: target, seconds since the last refresh, finish callback.
class CountdownBase : public engine::Component {
 public:
  using FinishCallback = std::function<void()>;

  void StopCounting();
  void UpdateView();
  bool IsCounting() const { return _targetDateTime != engine::SystemTime{}; }
  engine::SystemTime targetDateTime() const { return _targetDateTime; }

  void Update() override;

 protected:
  // Shows the remaining time (never negative).
  virtual void Show(engine::TimeSpan remaining) = 0;
  virtual float RefreshSeconds() const { return 1.f; }
  static engine::TimeSpan Remaining(engine::SystemTime target);

  engine::SystemTime _targetDateTime{};
  float _timeSinceLastUpdateView = 0.f;
  FinishCallback _onTimeFinished;
};

// The timers that also take a remaining time span.
class SpanCountdown : public CountdownBase {
 public:
  void StartCounting(engine::TimeSpan remaining, FinishCallback onFinished);
  void StartCounting(engine::SystemTime endTimeUtc, FinishCallback onFinished);
  void SetRemainingTime(engine::TimeSpan remaining);
};

class CountdownTimer : public SpanCountdown {
 public:
  engine::Ref<CountdownTimerDigitGroup> _daysDigitGroup, _hoursDigitGroup, _minutesDigitGroup, _secondsDigitGroup;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_daysDigitGroup", _daysDigitGroup, false);
    visit("_hoursDigitGroup", _hoursDigitGroup, false);
    visit("_minutesDigitGroup", _minutesDigitGroup, false);
    visit("_secondsDigitGroup", _secondsDigitGroup, false);
  }

 protected:
  void Show(engine::TimeSpan remaining) override;
};

class CountdownTimerNew : public SpanCountdown {
 public:
  bool ShowTimerIcon = false;
  engine::Ref<engine::GameObject> _timerIcon;
  engine::Ref<engine::Animation> _timerAnimator;
  float _updateClockSpeed = 1.f;
  engine::Ref<CountdownTimerDigitGroup> _daysDigitGroup, _hoursDigitGroup, _minsDigitGroup, _secDigitGroup;
  int updateFrequency = 1;

  void UpdateClockSpeed(float speed);
  void Start() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_timerIcon", _timerIcon, false);
    visit("_timerAnimator", _timerAnimator, false);
    visit("_daysDigitGroup", _daysDigitGroup, false);
    visit("_hoursDigitGroup", _hoursDigitGroup, false);
    visit("_minsDigitGroup", _minsDigitGroup, false);
    visit("_secDigitGroup", _secDigitGroup, false);
  }

 protected:
  void Show(engine::TimeSpan remaining) override;
  float RefreshSeconds() const override { return static_cast<float>(updateFrequency); }
};

class CountdownTimerJoined : public CountdownBase {
 public:
  engine::Ref<engine::Label> _hoursMinutesSecondsText;

  void StartCounting(engine::SystemTime endTimeUtc, FinishCallback onFinished);
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_hoursMinutesSecondsText", _hoursMinutesSecondsText);
  }

 protected:
  void Show(engine::TimeSpan remaining) override;
};
