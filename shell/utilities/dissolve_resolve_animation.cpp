#include "shell/utilities/dissolve_resolve_animation.h"

void DissolveResolveAnimation::ApplyNoiseTexture() {
  // "_NoiseTex": the material keeps no textures, so the choice is held here.
  _noiseTexture = _dissolve ? _dissolveTexture : _resolveTexture;
}

void DissolveResolveAnimation::Update() { material->SetFloat("_Level", _dissolveResolveProgress); }
