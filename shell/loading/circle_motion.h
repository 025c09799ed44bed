#pragma once
// The loading screen's orbiting dot: turns clockwise around (0, 0, -1) with a trail; the
// frame time it advances by is capped at 0.03 s, so a slow frame never jumps.
#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/vector3.h"
#include "engine/particles/trail_renderer.h"

class CircleMotion : public engine::Copyable<CircleMotion> {
 public:
  static constexpr float MaxStep = 0.03f;

  float RotateSpeed = 5.f;  // radians per second
  float Radius = 0.1f;      // world units
  engine::Ref<engine::TrailRenderer> trailRenderer;

  float angle() const { return _angle; }
  void Start() override;
  void Update() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("trailRenderer", trailRenderer, false); }

 private:
  void Place();

  engine::Vector3 _centre;
  float _angle = 0.f;
};
