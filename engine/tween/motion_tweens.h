#pragma once
// Vector tweens with their own shape: rotation in Euler degrees, punch, shake, jump and
// Catmull-Rom paths. Each ends exactly where its shape says (punch and shake back at the
// start, jump and path at their end points).
#include <vector>

#include "engine/core/vector3.h"
#include "engine/platform/random.h"
#include "engine/tween/tweener.h"

namespace engine {

enum class RotateMode : int {
  Fast = 0,           // the shortest way on each axis
  FastBeyond360 = 1,  // the full angle: 0 to 720 turns twice
  LocalAxisAdd = 2,   // adds the angles to the current ones
};

class RotationTweener final : public Tweener<Vector3> {
 public:
  RotationTweener(Getter getter, Setter setter, Vector3 end, RotateMode mode)
      : Tweener(std::move(getter), std::move(setter), end), mode_(mode) {
    if (mode == RotateMode::LocalAxisAdd) relative_ = true;
  }

 protected:
  void OnStartup() override;

 private:
  RotateMode mode_;
};

// Swings the value out by `punch` and back, `vibrato` swings a second, each `elasticity`
// (0..1) as far to the other side, fading to nothing at the end.
class PunchTweener final : public Tweener<Vector3> {
 public:
  PunchTweener(Getter getter, Setter setter, Vector3 punch, int vibrato, float elasticity);

 protected:
  void Apply(float t, int loop, bool forward) override;

 private:
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
};

// Jitters the value around its start: `vibrato` random offsets a second within
// `strength` on each axis, drawn from the presentation generator, fading out when asked.
class ShakeTweener final : public Tweener<Vector3> {
 public:
  ShakeTweener(Getter getter, Setter setter, Vector3 strength, int vibrato, float randomness, bool fadeOut,
               Random& random);

 protected:
  void OnStartup() override;
  void Apply(float t, int loop, bool forward) override;

 private:
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  Random& random_;
  std::vector<Vector3> offsets_;
};

// Moves to the end value in `jumps` hops of `power` height (on y).
class JumpTweener final : public Tweener<Vector3> {
 public:
  JumpTweener(Getter getter, Setter setter, Vector3 end, float power, int jumps)
      : Tweener(std::move(getter), std::move(setter), end), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}

 protected:
  void Apply(float t, int loop, bool forward) override;

 private:
  float power_;
  int jumps_;
};

// Runs through the way points from the start value on a Catmull-Rom curve at an even
// speed (by arc length).
class PathTweener final : public Tweener<Vector3> {
 public:
  PathTweener(Getter getter, Setter setter, std::vector<Vector3> waypoints);

  // A point of the curve through `points` at u in 0..1 (segments shared evenly).
  static Vector3 CatmullRom(const std::vector<Vector3>& points, float u);

 protected:
  void OnStartup() override;
  void Apply(float t, int loop, bool forward) override;

 private:
  std::vector<Vector3> waypoints_;
  std::vector<Vector3> points_;   // start + way points
  std::vector<float> lengths_;    // cumulative arc length at each sample
  static constexpr int kSamples = 64;
};

}  // namespace engine
