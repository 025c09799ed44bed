#pragma once
// The lucky gem's highlight: the plain highlight tinted by the gem's colour, fading in after
// a second (or at once), then bouncing (1.1 and back, 1 s each way) without end.
#include <map>

#include "engine/core/game_object.h"
#include "engine/render/color.h"
#include "engine/runtime/type_name.h"
#include "engine/tween/tween_handle.h"
#include "puzzle_engine/level/entity_color.h"
#include "round/effects/effect_views.h"

class LuckyGemHighlightEffectView : public engine::Copyable<LuckyGemHighlightEffectView, GemHighlightEffectView> {
 public:
  static constexpr float BounceScale = 1.1f;
  static constexpr float BounceDuration = 1.f;

  std::map<EntityColor, engine::Color> _gemColorToTintColorMapping;
  engine::Ref<engine::GameObject> _stars;

  void StartBounceAnimation();
  void OnDisable() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 protected:
  void ShowInternal(const Entity& entity, bool instant) override;

 private:
  engine::Color TintOf(EntityColor color) const;
  engine::SequenceHandle _showSequence;
  engine::SequenceHandle _bounce;
};

GAME_TYPE_NAME(LuckyGemHighlightEffectView, "LuckyGemHighlightEffectView")
