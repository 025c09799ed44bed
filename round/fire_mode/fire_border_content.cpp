/*
 * Draws the flame pictures pixel by pixel and builds the border from them. A heat value for each
 * pixel becomes a colour, the picture becomes a sprite, and the sprite goes into inactive
 * templates that the edge effects are given. The fitting step places the four edges around the
 * board by their index, so the list of effects and the list of rectangles must keep the same
 * order. It can run again whenever the board's size changes.
 */
#include "round/fire_mode/fire_border_content.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr int kLong = 64;    // pixels along the edge
constexpr int kTall = 82;    // pixels across it (1.28 units at 64 per unit)
constexpr float kPixelsPerUnit = 64.f;

// Flame intensity at (along, up): tongues of uneven height over a glowing base.
float Heat(float along, float up) {
  // Both waves fit a whole number of times into the length, 3 and 7. The sum runs between 0.15 and
  // 0.95 at most, and the clamp below lifts it to at least 0.2, so the later division by height is
  // never by zero.
  const float tongues = 0.55f + 0.25f * std::sin(along * 6.2832f * 3.f) + 0.15f * std::sin(along * 6.2832f * 7.f + 1.3f);
  const float height = std::clamp(tongues, 0.2f, 1.f);
  if (up > height) return 0.f;
  // Both ends fade out, so that the flickering copies blend where they overlap.
  const float ends = std::clamp(std::min(along, 1.f - along) / 0.2f, 0.f, 1.f);
  // The first factor falls from 1 at the base to 0 at the tip. The rest is a smooth step over the
  // outer fifth of each end: at along = 0.1, ends is 0.5 and the factor 0.25 x 2 = 0.5.
  return std::pow(1.f - up / height, 0.7f) * ends * ends * (3.f - 2.f * ends);
}

engine::Color32 FlameColour(float heat) {
  // White-yellow core, orange body, red fringe; alpha follows the heat.
  const float r = 1.f;
  // At heat 0.5 green is 0.675, blue 0 and alpha 0.8. Blue sets in above heat 0.7, and alpha is
  // full from 0.625. The clamps keep each channel within 0 to 255 for the cast to a byte.
  const float g = std::clamp(0.25f + heat * 0.85f, 0.f, 1.f);
  const float b = std::clamp((heat - 0.7f) * 2.f, 0.f, 1.f);
  const float a = std::clamp(heat * 1.6f, 0.f, 1.f);
  return engine::Color32{static_cast<std::uint8_t>(r * 255.f), static_cast<std::uint8_t>(g * 255.f),
                         static_cast<std::uint8_t>(b * 255.f), static_cast<std::uint8_t>(a * 255.f)};
}

engine::Ref<engine::GameObject> FlameTemplate(engine::GameObject& parent, const std::shared_ptr<engine::Sprite>& sprite,
                                              int sortingLayer) {
  auto flame = engine::GameObject::Create("FireFlame");
  flame->SetParent(&parent, false);
  // The sprite sits on a child, which leaves the outer node's own transform free of it.
  auto body = engine::GameObject::Create("Sprite");
  body->SetParent(&*flame, false);
  auto renderer = body->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingLayer = sortingLayer;
  flame->SetActive(false);  // a template: only its copies show
  return flame;
}

constexpr float kBand = 0.5f;  // an edge's own thickness

// The edges in the view's order: bottom, top, left, right (centre and size of each).
std::array<std::pair<engine::Vector2, engine::Vector2>, 4> EdgeRects(engine::Vector2 boardSize) {
  const float w = boardSize.x, h = boardSize.y;
  // Each band is centred on the board's outline, half inside and half outside. A board of 7 x 8
  // has its bottom edge at (0, -4) with size 7 x 0.5 and its left edge at (-3.5, 0) with size 0.5
  // x 8.
  return {{{{0, -h / 2}, {w, kBand}}, {{0, h / 2}, {w, kBand}}, {{-w / 2, 0}, {kBand, h}}, {{w / 2, 0}, {kBand, h}}}};
}

engine::Ref<UIFireBorderEffect> AddEdge(engine::GameObject& parent, const char* name, UIFireBorderEffect::BorderType type,
                                        const engine::Ref<engine::GameObject>& flame) {
  auto go = engine::GameObject::Create(name);
  go->SetParent(&parent, false);
  // FitMagicFireBorder places an edge through this component and passes over an edge that lacks
  // it.
  go->AddComponent<engine::RectTransform>();
  auto effect = go->AddComponent<UIFireBorderEffect>();
  effect->flameBlueprint = flame;
  effect->FlameType = type;
  // Along a side edge the flicker's growth runs along the edge: up to its full length.
  if (type == UIFireBorderEffect::BorderType::Vertical) effect->ScaleFactor = 1.f;
  return effect;
}

}  // namespace

std::shared_ptr<engine::Sprite> FireBorderArt::Flames(bool sideways, bool mirrored) {
  // A sideways band swaps width and height: 82 x 64 pixels instead of 64 x 82.
  engine::Texture texture(sideways ? kTall : kLong, sideways ? kLong : kTall);
  for (int a = 0; a < kLong; ++a)
    for (int u = 0; u < kTall; ++u) {
      // Sampled at pixel centres, so along runs from 0.5 / 64 to 63.5 / 64 and both ends are
      // treated alike.
      const float along = (static_cast<float>(a) + 0.5f) / kLong;
      const float up = (static_cast<float>(u) + 0.5f) / kTall;
      const engine::Color32 colour = FlameColour(Heat(along, up));
      if (!sideways) {
        texture.SetPixel(a, kTall - 1 - u, colour);  // row 0 is the top: the tips
      } else {
        // u counts from the base: unmirrored, the base is at column 0 and the tips point right;
        // mirrored, the base is at column 81.
        texture.SetPixel(mirrored ? kTall - 1 - u : u, a, colour);
      }
    }
  auto sprite = engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, kPixelsPerUnit);
  sprite->name = sideways ? (mirrored ? "FireFlamesLeft" : "FireFlamesRight") : "FireFlamesUp";
  return sprite;
}

engine::Ref<MagicFireBorderView> BuildMagicFireBorder(engine::GameObject& parent, engine::Vector2 boardSize,
                                                      int sortingLayer) {
  auto root = engine::GameObject::Create("MagicFireBorder");
  root->SetParent(&parent, false);
  root->AddComponent<engine::RectTransform>()->sizeDelta = boardSize;
  auto templates = engine::GameObject::Create("FlameTemplates");
  templates->SetParent(&*root, false);
  const auto up = FlameTemplate(*templates, FireBorderArt::Flames(false, false), sortingLayer);
  const auto right = FlameTemplate(*templates, FireBorderArt::Flames(true, false), sortingLayer);
  const auto left = FlameTemplate(*templates, FireBorderArt::Flames(true, true), sortingLayer);

  using Type = UIFireBorderEffect::BorderType;
  auto view = root->AddComponent<MagicFireBorderView>();
  // Same order as EdgeRects, which is matched by index. The left edge takes the flames that point
  // right and the right edge those that point left, so both burn inwards.
  view->_fires = {
      AddEdge(*root, "FireBottom", Type::Horizontal, up),
      AddEdge(*root, "FireTop", Type::Horizontal, up),  // mirrored by the effect
      AddEdge(*root, "FireLeft", Type::Vertical, right),
      AddEdge(*root, "FireRight", Type::Vertical, left),
  };
  // Has to follow the filling of _fires, as it goes through that list.
  FitMagicFireBorder(*view, boardSize);
  auto ambient = root->AddComponent<engine::AudioSource>();
  ambient->clip = engine::AudioEngine::Current().clips().Find("Sounds/FireAmbience");
  ambient->SetLoop(true);
  view->_ambientSound = ambient;
  return view;
}

void FitMagicFireBorder(MagicFireBorderView& view, engine::Vector2 boardSize) {
  if (auto rect = view.GetComponent<engine::RectTransform>()) rect->sizeDelta = boardSize;
  const auto edges = EdgeRects(boardSize);
  // Stops at the shorter of the two lists; an empty slot is skipped without shifting the edges
  // after it.
  for (std::size_t i = 0; i < view._fires.size() && i < edges.size(); ++i) {
    if (!view._fires[i]) continue;
    if (auto rect = view._fires[i]->GetComponent<engine::RectTransform>()) {
      rect->anchoredPosition = edges[i].first;
      rect->sizeDelta = edges[i].second;
    }
  }
  // Comes last, so that the flames are laid out anew with the new sizes already in place.
  if (view.initialized()) view.Init();
}
