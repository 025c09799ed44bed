#include "round/intro/last_hurray_logo_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/draw_list.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/texture_generators.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "puzzle_engine/board_scene/board_art.h"

namespace LastHurrayLogoArt {

namespace {

using engine::Color;

constexpr const char* kName = "Gem Rush";
constexpr float kCentreX = kLogoWidth * 0.5f;
// The plate: a stadium across the lower part, its top edge tucked under the gems.
constexpr float kPlateWidth = 720.f;
constexpr float kPlateHeight = 212.f;
constexpr float kPlateCentreY = 300.f;
constexpr float kRim = 12.f;

const Color kRimGold = Color::FromRgb(0xFFC83D);
const Color kRimShade = Color::FromRgb(0xB86E00);
const Color kPlateTop = Color::FromRgb(0x6C3FC4);
const Color kPlateBottom = Color::FromRgb(0x2A1B5E);
const Color kOutline = Color::FromRgb(0x1C0F45);
const Color kBorderCream = Color::FromRgb(0xFFF3D6);
const Color kTitleTop = Color::FromRgb(0xFFF6C2);
const Color kTitleMiddle = Color::FromRgb(0xFFD54F);
const Color kTitleBottom = Color::FromRgb(0xFF8F00);

// A rectangle of target pixels (y down) as the draw list's local rectangle (y up).
void AddPixelRect(engine::DrawList& list, const engine::Texture* texture, float x, float y, float w, float h,
                  Color tint = Color::white()) {
  const engine::Affine2D flip{1.f, 0.f, 0.f, -1.f, 0.f, 0.f};
  list.AddRect(texture, flip, engine::Rect(x, -(y + h), w, h), engine::UvRect::Full(), tint);
}

// The colours of `fill` shaped by the alpha of `mask` (both the same size).
engine::Texture Masked(const engine::Texture& fill, const engine::Texture& mask) {
  engine::Texture out = fill;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      engine::Color32& p = out.At(x, y);
      p.a = static_cast<std::uint8_t>(p.a * mask.At(x, y).a / 255);
    }
  out.MarkChanged();
  return out;
}

// White in the shape of `art` (its alpha), for tinted outlines.
engine::Texture Silhouette(const engine::Texture& art) {
  engine::Texture out = art;
  for (auto& p : out.pixels()) p = {255, 255, 255, p.a};
  out.MarkChanged();
  return out;
}

// A vertical gradient through three colours, the middle one at `split` of the height.
engine::Texture ThreeStopGradient(int width, int height, Color top, Color middle, Color bottom, float split) {
  engine::Texture out(width, height);
  for (int y = 0; y < height; ++y) {
    const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const Color c = t < split ? Color::Lerp(top, middle, t / split) : Color::Lerp(middle, bottom, (t - split) / (1.f - split));
    for (int x = 0; x < width; ++x) out.At(x, y) = c.ToColor32();
  }
  out.MarkChanged();
  return out;
}

// A four-pointed glint: two thin diamonds crossed, solid white.
void AddGlint(engine::DrawList& list, float x, float y, float size, float alpha) {
  const Color tint(1.f, 1.f, 1.f, alpha);
  const float thin = size * 0.18f;
  const engine::Vector2 upright[4] = {{x, y - size}, {x + thin, y}, {x, y + size}, {x - thin, y}};
  const engine::Vector2 lying[4] = {{x - size, y}, {x, y - thin}, {x + size, y}, {x, y + thin}};
  list.AddQuad(nullptr, upright, engine::UvRect::Full(), tint);
  list.AddQuad(nullptr, lying, engine::UvRect::Full(), tint);
}

struct Title {
  engine::TextLayout layout;
  engine::TextSettings settings;
  engine::Rect rect;
};

// The name laid out bold on one line, as large as fits inside the plate's straight part.
void LayOutTitle(Title& title) {
  title.settings.fontStyle = engine::FontStyle::Bold;
  title.settings.alignment = engine::TextAnchor::MiddleCenter;
  title.settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  title.settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
  title.settings.richText = false;
  title.settings.color = Color::white();
  const float room = kPlateWidth - 2.f * kRim - 70.f;
  title.settings.fontSize = 140.f;
  const float width = engine::TextLayout::Measure(kName, title.settings).x;
  if (width > room) title.settings.fontSize = std::floor(title.settings.fontSize * room / width);
  title.rect = engine::Rect(-kPlateWidth * 0.5f, -kPlateHeight * 0.5f, kPlateWidth, kPlateHeight);
  title.layout.Build(kName, title.settings, title.rect);
}

// Layout units (y up, centred on the plate) to target pixels, moved by (dx, dy) pixels.
engine::Affine2D TitleToTarget(float dx, float dy) {
  return engine::Affine2D{1.f, 0.f, 0.f, -1.f, kCentreX + dx, kPlateCentreY - 4.f + dy};
}

}  // namespace

engine::Texture Logo() {
  engine::SoftwareRasterizer rasterizer(1);
  engine::DrawList list;
  const engine::RectInt whole{0, 0, kLogoWidth, kLogoHeight};

  Title title;
  LayOutTitle(title);
  // The title's shape alone, for its gradient fill.
  engine::Texture titleMask;
  list.Reset(kLogoWidth, kLogoHeight);
  list.Clear(whole, {});
  title.layout.Emit(list, TitleToTarget(0.f, 0.f));
  rasterizer.Draw(list, titleMask);
  const engine::Texture titleFill =
      Masked(ThreeStopGradient(kLogoWidth, kLogoHeight, kTitleTop, kTitleMiddle, kTitleBottom, 0.62f), titleMask);

  // Gems rise behind the plate in an arc, the middle one largest.
  struct Placed {
    int look;
    float x, y, size;
  };
  constexpr Placed gems[] = {{0, -292.f, 196.f, 112.f}, {4, 292.f, 196.f, 112.f}, {1, -160.f, 150.f, 136.f},
                             {3, 160.f, 150.f, 136.f},  {2, 0.f, 112.f, 170.f}};
  std::vector<engine::Texture> gemArt;
  gemArt.reserve(std::size(gems));
  for (const auto& gem : gems)
    gemArt.push_back(engine::TextureGenerators::Gem(static_cast<int>(gem.size), BoardArt::kLooks[gem.look].shape,
                                                    BoardArt::kLooks[gem.look].color));
  const engine::Texture gemShadow = engine::TextureGenerators::Disc(96, Color(0.05f, 0.f, 0.12f, 0.5f), 30.f);

  const float plateLeft = kCentreX - kPlateWidth * 0.5f;
  const float plateTop = kPlateCentreY - kPlateHeight * 0.5f;
  const engine::Texture plateShadow = engine::TextureGenerators::RoundedRect(
      static_cast<int>(kPlateWidth) + 40, static_cast<int>(kPlateHeight) + 40, kPlateHeight * 0.5f + 20.f,
      Color(0.03f, 0.f, 0.1f, 0.55f), 28.f);
  const engine::Texture rimShade = engine::TextureGenerators::RoundedRect(
      static_cast<int>(kPlateWidth), static_cast<int>(kPlateHeight), kPlateHeight * 0.5f, kRimShade, 2.f);
  const engine::Texture rim = engine::TextureGenerators::RoundedRect(
      static_cast<int>(kPlateWidth), static_cast<int>(kPlateHeight) - 6, kPlateHeight * 0.5f - 3.f, kRimGold, 2.f);
  const int innerW = static_cast<int>(kPlateWidth - 2.f * kRim);
  const int innerH = static_cast<int>(kPlateHeight - 2.f * kRim);
  const engine::Texture plate =
      Masked(ThreeStopGradient(innerW, innerH, kPlateTop, Color::Lerp(kPlateTop, kPlateBottom, 0.45f), kPlateBottom, 0.5f),
             engine::TextureGenerators::RoundedRect(innerW, innerH, innerH * 0.5f, Color::white(), 2.f));
  // A soft sheen over the plate's upper half.
  const engine::Texture sheen = engine::TextureGenerators::RoundedRect(
      innerW - 60, innerH / 2 - 8, innerH * 0.25f, Color(1.f, 1.f, 1.f, 0.12f), 10.f);

  // Everything but the title, in drawing order; drawn once as a cream border round the
  // whole shape (which sets the logo off the board's own gems), then as itself.
  struct Layer {
    const engine::Texture* art;
    float x, y, w, h;
  };
  std::vector<Layer> layers;
  for (std::size_t i = 0; i < std::size(gems); ++i) {
    const Placed& gem = gems[i];
    layers.push_back({&gemArt[i], kCentreX + gem.x - gem.size * 0.5f, gem.y - gem.size * 0.5f, gem.size, gem.size});
  }
  layers.push_back({&rimShade, plateLeft, plateTop, kPlateWidth, kPlateHeight});
  layers.push_back({&rim, plateLeft, plateTop, kPlateWidth, kPlateHeight - 6.f});
  layers.push_back({&plate, plateLeft + kRim, plateTop + kRim, static_cast<float>(innerW), static_cast<float>(innerH)});
  layers.push_back({&sheen, plateLeft + kRim + 30.f, plateTop + kRim + 6.f, static_cast<float>(innerW - 60),
                    static_cast<float>(innerH / 2 - 8)});
  std::vector<engine::Texture> shapes;
  shapes.reserve(layers.size());
  for (const auto& layer : layers) shapes.push_back(Silhouette(*layer.art));

  engine::Texture logo;
  list.Reset(kLogoWidth, kLogoHeight);
  list.Clear(whole, {});
  AddPixelRect(list, &plateShadow, plateLeft - 20.f, plateTop - 8.f, kPlateWidth + 40.f, kPlateHeight + 40.f);
  constexpr float kBorder = 7.f;
  for (int i = 0; i < 16; ++i) {
    const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / 16.f;
    const float dx = kBorder * std::cos(angle), dy = kBorder * std::sin(angle);
    for (std::size_t k = 0; k < layers.size(); ++k)
      AddPixelRect(list, &shapes[k], layers[k].x + dx, layers[k].y + dy, layers[k].w, layers[k].h, kBorderCream);
  }
  for (std::size_t i = 0; i < std::size(gems); ++i) {
    const Layer& gem = layers[i];
    AddPixelRect(list, &gemShadow, gem.x + gem.w * 0.08f, gem.y + gem.h * 0.14f, gem.w * 0.95f, gem.h * 0.9f);
    AddPixelRect(list, gem.art, gem.x, gem.y, gem.w, gem.h);
  }
  for (std::size_t k = std::size(gems); k < layers.size(); ++k)
    AddPixelRect(list, layers[k].art, layers[k].x, layers[k].y, layers[k].w, layers[k].h);

  // The title: a drop shadow, a thick dark outline (the shape stamped round a circle), the
  // gold fill.
  constexpr int kStamps = 24;
  constexpr float kOutlineWidth = 9.f;
  for (int i = 0; i < kStamps; ++i) {
    const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kStamps;
    title.layout.Emit(list, TitleToTarget(kOutlineWidth * std::cos(angle), 9.f + kOutlineWidth * std::sin(angle)),
                      Color(0.f, 0.f, 0.f, 0.35f));
  }
  for (float radius : {kOutlineWidth * 0.5f, kOutlineWidth})
    for (int i = 0; i < kStamps; ++i) {
      const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kStamps;
      title.layout.Emit(list, TitleToTarget(radius * std::cos(angle), radius * std::sin(angle)), kOutline);
    }
  AddPixelRect(list, &titleFill, 0.f, 0.f, kLogoWidth, kLogoHeight);

  AddGlint(list, kCentreX - 30.f, 52.f, 26.f, 0.95f);
  AddGlint(list, kCentreX + 196.f, 104.f, 16.f, 0.85f);
  AddGlint(list, kCentreX - 250.f, 360.f, 14.f, 0.8f);
  AddGlint(list, kCentreX + 300.f, 248.f, 18.f, 0.9f);
  rasterizer.Draw(list, logo);
  logo.MarkChanged();
  return logo;
}

engine::Texture Glow() {
  // An oval, white-hot in the middle and gold towards its soft edge.
  engine::Texture glow(kGlowWidth, kGlowHeight);
  const Color core = Color::FromRgb(0xFFF8E1);
  const Color gold = Color::FromRgb(0xFFC107);
  for (int y = 0; y < kGlowHeight; ++y)
    for (int x = 0; x < kGlowWidth; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / (kGlowWidth * 0.5f) - 1.f;
      const float dy = (static_cast<float>(y) + 0.5f) / (kGlowHeight * 0.5f) - 1.f;
      const float r = std::min(1.f, std::sqrt(dx * dx + dy * dy));
      const float alpha = std::min(1.f, 2.2f * std::pow(1.f - r, 1.2f));
      glow.At(x, y) = Color::Lerp(core, gold, std::min(1.f, r * 1.6f)).WithAlpha(alpha).ToColor32();
    }
  glow.MarkChanged();
  return glow;
}

}  // namespace LastHurrayLogoArt
