/*
 * Moves its object round a circle by advancing an angle each frame and computing the position
 * afresh from it, so position errors do not add up.
 */
#include "shell/loading/circle_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

void CircleMotion::Start() {
  // Emission waits until the dot is in place, or the trail would start with a streak from its old
  // position.
  if (trailRenderer) trailRenderer->emitting = false;
  _centre = {0.f, 0.f, -1.f};
  Place();
  if (trailRenderer) {
    trailRenderer->Clear();
    trailRenderer->emitting = true;
  }
}

void CircleMotion::Update() {
  _angle += RotateSpeed * std::min(engine::Time::deltaTime(), MaxStep);
  Place();
}

void CircleMotion::Place() {
  // Angle 0 is the top; a growing angle moves right first, hence clockwise.
  transform().SetPosition({_centre.x + Radius * std::sin(_angle), _centre.y + Radius * std::cos(_angle),
                           _centre.z - Radius});
}
