/*
 * Builds the round's intro and outro objects in code and registers their builders under template
 * names. The two text templates put banners on a world-space canvas, while the last hurray and the
 * explosion use sprites and particle systems directly under the root. Each builder adds a view,
 * creates the children and stores references to them in the view, which plays them later. Sizes
 * are thought of in board cells and converted to canvas units or to sprite scale.
 */
#include "round/intro/round_templates.h"

#include <string>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "engine/particles/particle_system_renderer.h"
#include "round/intro/last_hurray_board_effects_controller.h"
#include "round/intro/last_hurray_logo_art.h"
#include "round/intro/last_hurray_outro_view.h"
#include "round/intro/outro_texts_view.h"
#include "round/intro/ready_go_intro_view.h"
#include "shell/localization/text_localizers.h"

namespace RoundTemplates {

namespace {

using engine::UiNode;

constexpr float kCanvasUnitsPerCell = 100.f;
const engine::Color kBannerText = engine::Color::FromRgb(0xFFF3C4);
// The last hurray's logo at its final size, and its glow, in cells across (the board is 7).
constexpr float kLastHurrayLogoCells = 5.2f;
// Wider than the logo by 2.2 cells, so with both centred the glow reaches 1.1 cells past it on
// either side.
constexpr float kLastHurrayGlowCells = 7.4f;

// A world-space canvas drawn over the board's pieces, 100 canvas units a cell.
void WorldCanvas(UiNode& root, float cellsWide, float cellsHigh) {
  // Size and scale cancel out: 7 by 2 cells become 700 by 200 canvas units, and the scale of 1/100
  // brings them back to 7 by 2 world units. Changing one without the other resizes the banners on
  // the board.
  auto& canvas = root.Add<engine::Canvas>();
  canvas.renderMode = engine::RenderMode::WorldSpace;
  canvas.sortingLayer = SortingLayerConstants::ZururoDore_AbsoluteFront;
  root.Size(cellsWide * kCanvasUnitsPerCell, cellsHigh * kCanvasUnitsPerCell);
  root.object().transform().localScale = {1.f / kCanvasUnitsPerCell, 1.f / kCanvasUnitsPerCell, 1.f};
}

// A banner word: a dark band with the localized text on it.
engine::Ref<engine::GameObject> Banner(UiNode& parent, const std::string& name, const std::string& key, float size) {
  // In the 700 by 200 canvas of the callers this leaves 10 units free at the left and right and 5
  // above and below.
  UiNode node = parent.Child(name).Center(680, 190);
  node.Image(engine::Sprite::Create(engine::TextureGenerators::RoundedRect(96, 96, 40.f, engine::Color::white(), 2.f)),
             engine::Color(0.12f, 0.07f, 0.26f, 0.72f));
  UiNode text = node.Child("Text").Stretch(10, 10, 10, 10);
  // The text starts empty because the words come from the localizer's key. BestFit may shrink a
  // long translation down to 40, and the requested size is the upper limit.
  text.Text("", size, kBannerText).Align(engine::TextAnchor::MiddleCenter).BestFit(40, static_cast<int>(size));
  text.Add<QMTextLocalizer>().key = key;
  engine::Ref<engine::GameObject> ref;
  node.Bind(ref);
  return ref;
}

// Eases out past the end and back (a pop).
engine::AnimationCurve Pop() {
  // The value climbs to 1.12 at 70% of the time and settles at 1. Over the intro's 0.25 seconds
  // the peak falls at 0.175 seconds.
  engine::AnimationCurve curve({{0.f, 0.f, 0.f, 3.f}, {0.7f, 1.12f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  return curve;
}

void BuildIntroTexts(UiNode& root) {
  WorldCanvas(root, 7.f, 2.f);
  auto& view = root.Add<ReadyGoIntroView>();
  // The view's default is true, which would let Awake start a run besides the one a caller starts
  // through StartSequence.
  view._startAutomatically = false;
  view._readySceneNode = Banner(root, "Ready", "introReady", 120);
  view._goSceneNode = Banner(root, "Go", "introGo", 140);
  view._startScale = {0.3f, 0.3f, 1.f};
  view._endScale = {1.f, 1.f, 1.f};
  view._scaleCurve = Pop();
  // Start delay and scale-in time keep the view's defaults of 0 and 0.25, so the intro lasts 2 x
  // (0.25 + 0.8) = 2.1 seconds.
  view._onScreenDuration = 0.8f;
}

// Same canvas, scales and curve as the intro but with a single banner; timings are left at the
// view's own defaults.
void BuildOutroTexts(UiNode& root) {
  WorldCanvas(root, 7.f, 2.f);
  auto& view = root.Add<OutroTextsView>();
  view._startAutomatically = false;
  view._timeIsOverSceneNode = Banner(root, "TimeIsOver", "outroTimeIsUp", 110);
  view._startScale = {0.3f, 0.3f, 1.f};
  view._endScale = {1.f, 1.f, 1.f};
  view._scaleCurve = Pop();
}

// Needs no canvas: sprites and particles are sized in world units, one to a cell.
void BuildLastHurrayTexts(UiNode& root) {
  auto& view = root.Add<LastHurrayOutroView>();
  view._startAutomatically = false;
  view._scaleFactor = 1.f;

  // The glow takes the logo's colour: the gold is in its texture, the logo is untinted.
  auto glow = engine::GameObject::Create("Glow");
  glow->SetParent(&root.object(), false);
  auto glowRenderer = glow->AddComponent<engine::SpriteRenderer>();
  // Texture width divided by the wanted cells gives the pixels per unit, so the sprite spans 7.4
  // cells whatever the texture's resolution. A width of 740 would give 100 pixels per unit.
  glowRenderer->sprite = engine::Sprite::Create(LastHurrayLogoArt::Glow(), {0.5f, 0.5f},
                                                LastHurrayLogoArt::kGlowWidth / kLastHurrayGlowCells);
  glowRenderer->sortingLayer = SortingLayerConstants::ZururoDore_AbsoluteFront;

  auto logo = engine::GameObject::Create("Logo");
  logo->SetParent(&root.object(), false);
  auto logoRenderer = logo->AddComponent<engine::SpriteRenderer>();
  logoRenderer->sprite = engine::Sprite::Create(LastHurrayLogoArt::Logo(), {0.5f, 0.5f},
                                                LastHurrayLogoArt::kLogoWidth / kLastHurrayLogoCells);
  logoRenderer->sortingLayer = SortingLayerConstants::ZururoDore_AbsoluteFront;
  // Glow, logo and sparks share one sorting layer, so the order decides: the glow keeps the
  // default, the logo takes 1 and the sparks 2.
  logoRenderer->sortingOrder = 1;

  auto burst = engine::GameObject::Create("Particles");
  burst->SetParent(&root.object(), false);
  auto particles = burst->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->looping = false;
  particles->duration = 1.2f;
  // Sparks fly out from all round the logo, in front of it, and fade.
  particles->startLifetime = {0.6f, 1.1f};
  particles->startSpeed = {1.5f, 4.f};
  particles->startSize = {0.08f, 0.22f};
  particles->rateOverTime = 0.f;
  // With rateOverTime at zero, this burst of 70 at time 0 is the whole emission. The longest-lived
  // spark ends at 1.1 seconds, inside the 1.2 second duration.
  particles->bursts = {{0.f, 70, 1, 0.01f}};
  particles->shape = engine::EmitterShape::Circle;
  particles->radius = 1.6f;
  particles->startColor = {engine::Color::FromRgb(0xFFF8E1), engine::Color::FromRgb(0xFFC107)};
  particles->colorOverLifetimeEnabled = true;
  particles->colorOverLifetime = engine::ColorGradient::FromTo(engine::Color::white(), engine::Color(1.f, 1.f, 1.f, 0.f));

  auto sparks = burst->AddComponent<engine::ParticleSystemRenderer>();
  sparks->blend = engine::BlendMode::Additive;
  sparks->sortingLayer = SortingLayerConstants::ZururoDore_AbsoluteFront;
  sparks->sortingOrder = 2;

  view._qmGlowSpriteRenderer = glowRenderer;
  view._qmLogoSpriteRenderer = logoRenderer;
  view._lastHurrayParticles = particles;
}

// One burst of the last hurray's opening: a hot flash and sparks flying out, additive.
engine::Ref<engine::ParticleSystem> ExplosionPart(UiNode& root, const char* name, int count, engine::MinMaxFloat speed,
                                                  engine::MinMaxFloat size, float lifetime, engine::MinMaxColor colour) {
  auto node = engine::GameObject::Create(name);
  node->SetParent(&root.object(), false);
  auto particles = node->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->looping = false;
  particles->duration = 0.5f;
  // One fixed lifetime makes the particles of a part vanish together, unlike the logo's sparks
  // with their range of 0.6 to 1.1 seconds.
  particles->startLifetime = lifetime;
  particles->startSpeed = speed;
  particles->startSize = size;
  particles->startColor = colour;
  particles->rateOverTime = 0.f;
  particles->bursts = {{0.f, count, 1, 0.01f}};
  particles->shape = engine::EmitterShape::Circle;
  particles->radius = 0.2f;
  particles->colorOverLifetimeEnabled = true;
  particles->colorOverLifetime = engine::ColorGradient::FromTo(engine::Color::white(), engine::Color(1.f, 1.f, 1.f, 0.f));
  auto renderer = node->AddComponent<engine::ParticleSystemRenderer>();
  renderer->blend = engine::BlendMode::Additive;
  renderer->sortingLayer = SortingLayerConstants::ZururoDore_Effects;
  return particles;
}

void BuildExplosion(UiNode& root) {
  auto& view = root.Add<QMExplosionView>();
  // The flash is three large, nearly still particles that are gone after 0.3 seconds. The sparks
  // are small and fast: at 2.5 to 5 units a second for 0.6 seconds they fly about 1.5 to 3 cells.
  view._listParticleEffects = {
      ExplosionPart(root, "Flash", 3, {0.f, 0.3f}, {1.4f, 2.f}, 0.3f,
                    {engine::Color::FromRgb(0xFFF3C4), engine::Color::FromRgb(0xFFD54F)}),
      ExplosionPart(root, "Sparks", 28, {2.5f, 5.f}, {0.12f, 0.3f}, 0.6f,
                    {engine::Color::FromRgb(0xFFB300), engine::Color::FromRgb(0xFF5722)}),
  };
}

}  // namespace

void RegisterIntroAndOutro() {
  // Uses the controller's constant as the template name, so the name it asks for and the
  // registered one cannot drift apart.
  engine::RegisterUiTemplate(LastHurrayBoardEffectsController::ExplosionTemplate, "QMExplosion", BuildExplosion);
  engine::RegisterUiTemplate("IntroTexts", "IntroTexts", BuildIntroTexts);
  engine::RegisterUiTemplate("OutroTexts", "OutroTexts", BuildOutroTexts);
  engine::RegisterUiTemplate("LastHurrayTexts", "LastHurrayTexts", BuildLastHurrayTexts);
}

}  // namespace RoundTemplates
