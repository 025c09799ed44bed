#pragma once
// Drives the dissolve material of an image: its noise picture (dissolve or resolve) when it
// starts, and its level from the animated progress every frame.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

class DissolveResolveAnimation : public engine::Copyable<DissolveResolveAnimation> {
 public:
  float _dissolveResolveProgress = 0.f;  // 0..1, animated by clips
  std::shared_ptr<const engine::Texture> _dissolveTexture;
  std::shared_ptr<const engine::Texture> _resolveTexture;
  bool _dissolve = false;
  // The image's material; parameters go to its property sink.
  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Dissolve");

  void Start() override { ApplyNoiseTexture(); }
  void Update() override;
  // Also on every interface pass.
  void ApplyNoiseTexture();
  const std::shared_ptr<const engine::Texture>& noiseTexture() const { return _noiseTexture; }

 private:
  std::shared_ptr<const engine::Texture> _noiseTexture;
};
