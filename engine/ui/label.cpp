/*
 * Lays out a label's text and emits it for drawing. Drawing, preferred sizes and link lookups all
 * go through Build, which refills the shared layout_ for the given rectangle. pixelScale_
 * remembers the last usable scale for callers that have none of their own.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_point.h"

namespace engine {

TextSettings Label::Settings(float pixelScale) const {
  TextSettings s;
  s.font = font;
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.color = color;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.resizeTextForBestFit = resizeTextForBestFit;
  s.resizeTextMinSize = resizeTextMinSize;
  s.resizeTextMaxSize = resizeTextMaxSize;
  s.pixelScale = pixelScale;
  return s;
}

void Label::Build(const Rect& rect, float pixelScale) const {
  // A zero, negative or non-finite scale is ignored and the previous one stays in use.
  if (pixelScale > 0.f && std::isfinite(pixelScale)) pixelScale_ = pixelScale;
  layout_.Build(text, Settings(pixelScale_), rect);
}

const TextLayout& Label::Rebuild() {
  RectTransform& rt = rectTransform();
  rt.Apply();
  if (Canvas* c = canvas()) Build(rt.rect(), c->rootCanvas().scaleFactor());
  else Build(rt.rect(), pixelScale_);
  return layout_;
}

void Label::Draw(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color fade) {
  // The root of the determinant's size is the mean scale: 2 by 8 gives 4. fabs keeps mirrored
  // transforms valid.
  Build(rect, std::sqrt(std::fabs(toTarget.determinant())));
  if (fontMaterial) fontMaterial->SetColor("_FaceColor", color);
  layout_.Emit(list, toTarget, fade);
}

float Label::preferredWidth() const {
  // A detached label has no rectangle to lay out in, so it reports 0.
  if (!attached()) return 0.f;
  Build(RectOf(gameObject()).rect(), pixelScale_);
  return layout_.preferredWidth();
}

float Label::preferredHeight() const {
  if (!attached()) return 0.f;
  Build(RectOf(gameObject()).rect(), pixelScale_);
  return layout_.preferredHeight();
}

const TextLink* Label::LinkAtLocal(Vector2 local) {
  // Lays out first, so the lookup matches the current text and rectangle.
  Rebuild();
  return layout_.LinkAt(local);
}

const TextLink* Label::LinkAtScreen(Vector2 screen) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rectTransform(), screen, local)) return nullptr;
  return LinkAtLocal(local);
}

}  // namespace engine
