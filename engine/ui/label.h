#pragma once
// A text label on a canvas: text (rich-text markup when richText is on: <b>, <i>, <u>,
// <color>, <size>, <link="id">), font, size, colour, alignment, wrapping and overflow,
// best fit, line spacing, and a font material (its parameters go to the material sink).
// The text is laid out by engine/text at the size it is shown, so glyphs stay crisp; the
// layout is kept until the text, the settings or the rectangle change.
//
// World-space labels that must sort among sprites: put the label under a world-space
// canvas whose sortingLayer and sortingOrder place it (sorting groups work on it too).
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

class Label final : public Copyable<Label, Graphic>, public ILayoutElement {
 public:
  const ILayoutElement* layoutElement() const override { return this; }
  Label() { color = Color::black(); }
  Label(const Label& other) : Copyable(other), text(other.text), font(other.font), fontSize(other.fontSize),
                              fontStyle(other.fontStyle), alignment(other.alignment),
                              horizontalOverflow(other.horizontalOverflow), verticalOverflow(other.verticalOverflow),
                              lineSpacing(other.lineSpacing), richText(other.richText),
                              resizeTextForBestFit(other.resizeTextForBestFit),
                              resizeTextMinSize(other.resizeTextMinSize), resizeTextMaxSize(other.resizeTextMaxSize),
                              fontMaterial(other.fontMaterial) {}

  std::string text;
  std::shared_ptr<const Font> font;  // null: the default font
  float fontSize = 14.f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.f;
  bool richText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  std::shared_ptr<Material> fontMaterial;  // a material preset (outline, glow); may be shared

  // Lays the text out in the current rectangle now (as drawing would) and answers it.
  const TextLayout& Rebuild();
  const TextLayout& layout() const { return layout_; }

  // The link under a point in local units, or under a screen point (through the canvas).
  const TextLink* LinkAtLocal(Vector2 local);
  const TextLink* LinkAtScreen(Vector2 screen);

  void Draw(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color fade) override;
  bool IsRaycastLocationValid(Vector2, const Rect&) const override { return true; }

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  TextSettings Settings(float pixelScale) const;
  void Build(const Rect& rect, float pixelScale) const;

  mutable TextLayout layout_;
  mutable float pixelScale_ = 1.f;
};

}  // namespace engine
