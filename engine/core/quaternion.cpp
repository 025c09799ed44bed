/*
 * Builds, combines and applies rotations held as quaternions. Euler() multiplies one AngleAxis()
 * turn per axis, the rightmost factor acting first, and eulerAngles() reads the angles back from
 * such a product. The formulas hold only for unit length, so code that fills the fields itself
 * must keep to it.
 */
#include "engine/core/quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

float NormalizeDegrees(float d) {
  d = std::fmod(d, 360.f);
  if (d < 0.f) d += 360.f;
  // A tiny negative angle plus 360 can round to 360 itself, so values this close to a full turn
  // become 0.
  if (d >= 360.f - 1e-4f) d = 0.f;
  return d;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  float len = axis.magnitude();
  if (len == 0.f) return identity();
  axis = axis / len;
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  Quaternion qx = AngleAxis(xDegrees, {1, 0, 0});
  Quaternion qy = AngleAxis(yDegrees, {0, 1, 0});
  Quaternion qz = AngleAxis(zDegrees, {0, 0, 1});
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): y * x * z order.
  float sinX = 2.f * (w * x - y * z);
  sinX = std::fmax(-1.f, std::fmin(1.f, sinX));
  float ax = std::asin(sinX);
  float ay, az;
  if (std::fabs(sinX) < 0.9999f) {
    ay = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
    az = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
  } else {
    // Near x = ±90 the y and z turns share an axis, so z is set to 0 and y carries both: Euler(90,
    // 50, 20) reads back as about (90, 30, 0).
    ay = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
    az = 0.f;
  }
  return {NormalizeDegrees(ax * kRadToDeg), NormalizeDegrees(ay * kRadToDeg), NormalizeDegrees(az * kRadToDeg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.f;
  return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
