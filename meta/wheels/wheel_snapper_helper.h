#pragma once
// The wheel's pointer: it follows the wheel's turn within the current segment, tilts as a
// segment border passes under it, snaps back (with a tick) once the border is through, and
// falls back without one when the wheel turns back. Plain object, one per wheel; nothing
// here allocates, so it runs every frame.
#include <cstdint>

#include "engine/core/transform.h"
#include "shell/types/wheel_type.h"

class WheelSnapperHelper {
 public:
  enum class State : int { Idle = 0, TiltLeft = 1, TiltRight = 2 };
  static constexpr float SNAP_TWEEEN_DURATION = 0.1f;

  // thickness: degrees from a border at which the tilt starts; length: degrees over which
  // it reaches the full tilt; maxTilt: the pointer's full tilt in degrees.
  WheelSnapperHelper(engine::Transform* snapperTransform, int sliceCount, float thickness, float length, float maxTilt);

  // The wheel turned by angleChange and now stands at angle (in the pointer's frame).
  void ApplyOffset(float angleChange, float angle);
  // -1 (full left) to 1 (full right).
  float GetTilt() const { return _tilt; }
  void SetAudioEnabled(bool enabled) { _isAudioEnabled = enabled; }

  void UpdateIdle();
  void UpdateTiltLeft();
  void UpdateTiltRight();
  void EnterTiltLeft();
  void EnterTiltRight();
  // soft: the wheel turned back (no tween, no tick); hard: the border passed.
  void ResetTiltToIdle(bool soft);
  void SetTilt(float tilt, bool tween);
  void PlayTickSound();
  // Advances the snap-back tween on unscaled time.
  void UpdateTween(float unscaledDeltaTime);

  ::WheelType WheelType = ::WheelType::WoodenWheel;
  State state() const { return _state; }
  float segmentOffsetAngle() const { return _segmentOffsetAngle; }
  // The pointer's z rotation as last set.
  float pointerAngle() const { return _pointerAngle; }
  // Ticks played while the sound was on.
  std::int32_t ticks() const { return _ticks; }
  bool tweening() const { return _tweenLeft > 0.f; }

 private:
  void SetPointerAngle(float angle);

  const float _leftTiltStart;
  const float _leftTiltMax;
  const float _rightTiltStart;
  const float _rightTiltMax;
  const float _maxTiltAngle;
  const float _sliceSize;
  engine::Transform* const _snapperTransform;

  State _state = State::Idle;
  float _segmentOffsetAngle = 0.f;
  float _wheelAngle = 0.f;
  float _tilt = 0.f;
  bool _isAudioEnabled = true;
  std::int32_t _ticks = 0;
  float _pointerAngle = 0.f;
  // The reusable snap-back tween: from, to, time left.
  float _tweenFrom = 0.f;
  float _tweenTo = 0.f;
  float _tweenLeft = 0.f;
};
