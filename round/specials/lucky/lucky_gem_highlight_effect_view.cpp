/*
 * Tints the highlight by the gem's colour, brings it in and keeps it bouncing. Both ways through
 * ShowInternal, instant or faded, call the finish handler and then start the bounce. The two tween
 * handles are kept so that OnDisable can stop whichever is running.
 */
#include "round/specials/lucky/lucky_gem_highlight_effect_view.h"

#include "engine/core/reference_visitor.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/board/entity.h"

engine::Color LuckyGemHighlightEffectView::TintOf(EntityColor color) const {
  const auto found = _gemColorToTintColorMapping.find(color);
  return found != _gemColorToTintColorMapping.end() ? found->second : engine::Color(1.f, 1.f, 1.f, 1.f);
}

void LuckyGemHighlightEffectView::ShowInternal(const Entity& entity, bool instant) {
  // Without a renderer there is no bounce and the finish handler isn't called.
  if (!SpriteRenderer) return;
  engine::Color tint = TintOf(entity.color);
  if (instant) {
    tint.a = 1.f;
    SpriteRenderer->color = tint;
    if (OnEffectFinishedHandler()) OnEffectFinishedHandler()(gameObject());
    StartBounceAnimation();
    return;
  }
  tint.a = 0.f;
  SpriteRenderer->color = tint;
  _showSequence = engine::tweens::Sequence();
  // The callback captures this, so the sequence must not outlive the view; OnDisable kills it.
  _showSequence.AppendInterval(GemHighlightEffectView::FadeInDelay)
      .Append(engine::tweens::Fade(*SpriteRenderer, 1.f, FadeDuration))
      .AppendCallback([this] {
        if (OnEffectFinishedHandler()) OnEffectFinishedHandler()(gameObject());
        StartBounceAnimation();
      });
}

void LuckyGemHighlightEffectView::StartBounceAnimation() {
  // An earlier bounce would otherwise go on scaling the same transform against the new one.
  if (_bounce.IsActive()) _bounce.Kill();
  auto& t = transform();
  _bounce = engine::tweens::Sequence();
  _bounce.Append(engine::tweens::Scale(t, BounceScale, BounceDuration)).Append(engine::tweens::Scale(t, 1.f, BounceDuration));
  _bounce.SetLoops(-1);
}

void LuckyGemHighlightEffectView::OnDisable() {
  if (_showSequence.IsActive()) _showSequence.Kill();
  // The bounce loops without end, so it stops only when killed.
  if (_bounce.IsActive()) _bounce.Kill();
  GemHighlightEffectView::OnDisable();
}

void LuckyGemHighlightEffectView::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("stars", _stars, false);
}
