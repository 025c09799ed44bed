/*
 * Turns the wheel's movement into a pointer tilt. ApplyOffset adds each turn to an offset from the
 * segment's centre and hands over to the current state's update, which sets the tilt or resets to
 * idle. A reset recomputes the offset from the absolute wheel angle. UpdateTween must also run
 * each frame, or a snap back never moves the pointer.
 */
#include "meta/wheels/wheel_snapper_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/quaternion.h"
#include "shell/audio/audio_manager.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

// Bounds are offsets from the segment's centre. With 8 slices, thickness 5 and length 10, a slice
// is 45 and its borders lie at ±22.5, so the right tilt runs from 17.5 to 27.5 and the left from
// -17.5 to -27.5. sliceCount and length must not be zero, as both end up as divisors.
WheelSnapperHelper::WheelSnapperHelper(engine::Transform* snapperTransform, int sliceCount, float thickness,
                                       float length, float maxTilt)
    : _leftTiltStart(thickness - 360.f / static_cast<float>(sliceCount) / 2.f),
      _leftTiltMax(thickness - 360.f / static_cast<float>(sliceCount) / 2.f - length),
      _rightTiltStart(360.f / static_cast<float>(sliceCount) / 2.f - thickness),
      _rightTiltMax(360.f / static_cast<float>(sliceCount) / 2.f - thickness + length),
      _maxTiltAngle(maxTilt),
      _sliceSize(360.f / static_cast<float>(sliceCount)),
      _snapperTransform(snapperTransform) {}

void WheelSnapperHelper::ApplyOffset(float angleChange, float angle) {
  _segmentOffsetAngle += angleChange;
  _wheelAngle = angle;
  switch (_state) {
    case State::TiltLeft: UpdateTiltLeft(); break;
    case State::TiltRight: UpdateTiltRight(); break;
    case State::Idle: UpdateIdle(); break;
  }
}

void WheelSnapperHelper::UpdateIdle() {
  if (_segmentOffsetAngle > _rightTiltStart)
    EnterTiltRight();
  else if (_segmentOffsetAngle < _leftTiltStart)
    EnterTiltLeft();
}

void WheelSnapperHelper::EnterTiltRight() {
  _state = State::TiltRight;
  UpdateTiltRight();
}

void WheelSnapperHelper::EnterTiltLeft() {
  _state = State::TiltLeft;
  UpdateTiltLeft();
}

void WheelSnapperHelper::UpdateTiltRight() {
  if (_segmentOffsetAngle > _rightTiltMax) {
    ResetTiltToIdle(false);
  } else if (_segmentOffsetAngle < _rightTiltStart) {
    ResetTiltToIdle(true);
  } else {
    // At offset 22.5, with bounds 17.5 and 27.5, this is 5 / 10, a tilt of 0.5.
    SetTilt(Clamp01(std::max(0.f, _segmentOffsetAngle - _rightTiltStart) / (_rightTiltMax - _rightTiltStart)), false);
  }
}

void WheelSnapperHelper::UpdateTiltLeft() {
  if (_segmentOffsetAngle < _leftTiltMax) {
    ResetTiltToIdle(false);
  } else if (_segmentOffsetAngle > _leftTiltStart) {
    ResetTiltToIdle(true);
  } else {
    SetTilt(-Clamp01(std::min(0.f, _segmentOffsetAngle - _leftTiltStart) / (_leftTiltMax - _leftTiltStart)), false);
  }
}

void WheelSnapperHelper::ResetTiltToIdle(bool soft) {
  SetTilt(0.f, !soft);
  const float half = _sliceSize / 2.f;
  // fmod keeps the sign of its first operand, so each direction needs its own half-slice shift.
  // With 45 degree slices, angle 28 gives fmod(50.5, 45) - 22.5 = -17, an offset in the next
  // segment.
  if (_wheelAngle > 0.f)
    _segmentOffsetAngle = std::fmod(_wheelAngle + half, _sliceSize) - half;
  else if (_wheelAngle < 0.f)
    _segmentOffsetAngle = std::fmod(_wheelAngle - half, _sliceSize) + half;
  else
    _segmentOffsetAngle = 0.f;
  if (!soft) PlayTickSound();
  // Set before UpdateIdle, which may enter a tilt at once if the new offset already lies in a tilt
  // zone.
  _state = State::Idle;
  UpdateIdle();
}

void WheelSnapperHelper::SetTilt(float tilt, bool tween) {
  const float target = -(_maxTiltAngle * tilt);
  if (tween) {
    _tweenFrom = _pointerAngle;
    _tweenTo = target;
    _tweenLeft = SNAP_TWEEEN_DURATION;
  } else {
    // Stops a running tween, which would otherwise overwrite this angle on the next UpdateTween.
    _tweenLeft = 0.f;
    SetPointerAngle(target);
  }
  _tilt = tilt;
}

void WheelSnapperHelper::UpdateTween(float unscaledDeltaTime) {
  if (_tweenLeft <= 0.f) return;
  _tweenLeft = std::max(0.f, _tweenLeft - unscaledDeltaTime);
  // Half way through, t is 0.5 and eased 0.75, so a tween from -30 to 0 stands at -7.5.
  const float t = 1.f - _tweenLeft / SNAP_TWEEEN_DURATION;
  // Eased out.
  const float eased = 1.f - (1.f - t) * (1.f - t);
  SetPointerAngle(_tweenFrom + (_tweenTo - _tweenFrom) * eased);
}

void WheelSnapperHelper::SetPointerAngle(float angle) {
  _pointerAngle = angle;
  if (_snapperTransform) _snapperTransform->localRotation = engine::Quaternion::Euler(0.f, 0.f, angle);
}

void WheelSnapperHelper::PlayTickSound() {
  if (!_isAudioEnabled) return;
  ++_ticks;
  if (AudioManager::Instance())
    AudioManager::PlayOneShot(WheelType == ::WheelType::DiamondWheel ? AudioManager::AvailableSounds::DiamondWheelKlack
                                                                      : AudioManager::AvailableSounds::WoodWheelKlack);
}
