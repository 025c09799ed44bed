/*
 * Builds the scene templates of the diamond effects from generated sprites and particle systems,
 * without image assets. Register stores each one under a path made by PathOf, and
 * CollectionEntries loads the same paths again and pairs each template with its bare key. Keys is
 * the list that joins the two, so a new effect needs both a registration and an entry there.
 * Templates with a view component bind the view to child nodes built just before it. The rest are
 * bare sprites, particles or a sprite animation.
 */
#include <functional>

#include "round/specials/diamonds/diamond_effect_blueprints.h"

#include "engine/core/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_anim.h"
#include "round/effects/effect_views.h"
#include "round/specials/diamonds/diamond_effect_views.h"

namespace DiamondEffectBlueprints {

namespace {

// At this scale a 100 pixel sprite is one world unit wide, and the 70 by 36 gold bar is 0.7 by
// 0.36.
constexpr float kPixelsPerUnit = 100.f;
// One sorting layer serves every sprite and particle here, so only the sorting orders decide what
// covers what: particles at 6, beam and meteor trail at 7, cores above them.
constexpr int kEffects = SortingLayerConstants::ZururoDore_Effects;

std::string PathOf(const std::string& key) { return "FX/" + key; }
// Drawn on first use: the templates are registered at start-up, long before a round.
std::shared_ptr<const engine::Sprite> Later(int width, int height, std::function<engine::Texture()> draw) {
  // The size is given apart from the drawing because the drawing has not run yet. Callers repeat
  // the same numbers inside their lambdas, and the two have to agree.
  return engine::Sprite::Generate(width, height, std::move(draw), {0.5f, 0.5f}, kPixelsPerUnit);
}
// Returns the renderer so that a caller can wire it into a view, as the laser's centre and beam
// do.
engine::SpriteRenderer& Sprite(engine::UiNode& node, std::shared_ptr<const engine::Sprite> sprite, int order = 0) {
  auto& renderer = node.Add<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingLayer = kEffects;
  renderer.sortingOrder = order;
  return renderer;
}
// Adds a one-shot particle system that stays silent until something calls Play. Speed and size are
// upper bounds: a speed of 4 gives 2 to 4, a size of 0.6 gives 0.36 to 0.6.
engine::ParticleSystem& Burst(engine::UiNode& node, engine::Color from, engine::Color to, int count, float speed,
                              float size, std::shared_ptr<const engine::Sprite> sprite) {
  auto& system = node.Add<engine::ParticleSystem>();
  system.playOnAwake = false;
  system.looping = false;
  system.duration = 1.f;
  system.startLifetime = engine::MinMaxFloat(0.35f, 0.7f);
  system.startSpeed = engine::MinMaxFloat(speed * 0.5f, speed);
  system.startSize = engine::MinMaxFloat(size * 0.6f, size);
  system.startColor = engine::MinMaxColor(from, to);
  // With no steady rate, every particle comes from the single burst at time 0. The longest
  // lifetime, 0.7 s, fits within the 1 s duration.
  system.rateOverTime = 0.f;
  system.bursts = {engine::ParticleBurst{0.f, count, 1, 0.01f}};
  auto& renderer = node.Add<engine::ParticleSystemRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.blend = engine::BlendMode::Additive;
  renderer.sortingLayer = kEffects;
  renderer.sortingOrder = 6;
  return system;
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// The nine keys are matched by hand to the nine templates in Register.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = {
      "PlasmaBallEffect", "FlyingGoldBarIcon", "MeteorVertical", "TripleFireMeteorVertical", "QMExplosion",
      "LaserCollision",   "LaserDiamondCenterEffect", "LaserBeam", "LoveBurstDiamondParticleSystem"};
  return keys;
}

// The template lambdas capture their sprites by value as shared pointers, which keeps the sprites
// alive after Register returns and lets all instances of a template share them.
void Register() {
  const auto soft = Later(48, 48, [=] { return engine::TextureGenerators::Disc(48, engine::Color(1.f, 1.f, 1.f, 1.f), 14.f); });

  // A ball of one cell that the view scales to the burst's five.
  const auto ball = Later(100, 100, [=] { return engine::TextureGenerators::Disc(100, engine::Color(0.75f, 0.35f, 1.f, 0.55f), 22.f); });
  const auto glow = Later(90, 90, [=] { return engine::TextureGenerators::Disc(90, engine::Color(1.f, 0.85f, 1.f, 0.9f), 20.f); });
  const auto ring = Later(100, 100, [=] { return engine::TextureGenerators::Disc(100, engine::Color(0.95f, 0.7f, 1.f, 0.5f), 40.f); });
  // The local view ends with the lambda, so its references are bound before it is passed to Add.
  // The ball lies lowest at order 2, the glow over it at 3 and the imploding ring on top at 4.
  engine::RegisterUiTemplate(PathOf("PlasmaBallEffect"), "PlasmaBallEffect", [ball, glow, ring](engine::UiNode& root) {
    PlasmaBallEffectView view;
    engine::UiNode glowNode = root.Child("GlowingDiamond");
    Sprite(glowNode, glow, 3);
    glowNode.Bind(view._glowingDiamond);
    engine::UiNode ballNode = root.Child("PlasmaBall");
    Sprite(ballNode, ball, 2);
    ballNode.Bind(view._plasmaBallSceneNode);
    engine::UiNode implosion = root.Child("Implosion");
    Sprite(implosion, ring, 4);
    implosion.Bind(view._implosion);
    root.Add<PlasmaBallEffectView>(view);
  });

  const auto bar = Later(70, 36, [=] { return engine::TextureGenerators::RoundedRect(70, 36, 8.f, engine::Color::FromRgb(0xFFC107)); });
  engine::RegisterUiTemplate(PathOf("FlyingGoldBarIcon"), "FlyingGoldBarIcon",
                             [bar](engine::UiNode& root) { Sprite(root, bar, 8); });

  // Builds one meteor template per call, so the two kinds differ only in key and colours. The
  // inner lambda copies the head colour, since it runs after this call has returned.
  const auto meteor = [soft](const char* key, engine::Color head, engine::Color tail) {
    const auto body = Later(40, 110, [=] { return engine::TextureGenerators::VerticalGradient(40, 110, tail, head); });
    const auto core = Later(56, 56, [=] { return engine::TextureGenerators::Disc(56, head, 16.f); });
    engine::RegisterUiTemplate(PathOf(key), key, [body, core, soft, head](engine::UiNode& root) {
      engine::UiNode trail = root.Child("Trail");
      // The trail's sprite is 1.1 units tall and is raised by half a unit, so it streams upward
      // from the head at the root.
      trail.object().transform().localPosition = {0.f, 0.5f, 0.f};
      Sprite(trail, body, 7);
      Sprite(root, core, 8);
      engine::UiNode sparks = root.Child("Sparks");
      // Set up by hand rather than through Burst, because sparks must keep coming while the meteor
      // moves. At 50 a second, each living 0.2 to 0.4 s, about 10 to 20 are alive at once.
      auto& system = sparks.Add<engine::ParticleSystem>();
      system.startLifetime = engine::MinMaxFloat(0.2f, 0.4f);
      system.startSpeed = engine::MinMaxFloat(0.5f, 1.5f);
      system.startSize = engine::MinMaxFloat(0.1f, 0.25f);
      system.startColor = engine::MinMaxColor(head);
      system.rateOverTime = 50.f;
      auto& renderer = sparks.Add<engine::ParticleSystemRenderer>();
      renderer.sprite = soft;
      renderer.blend = engine::BlendMode::Additive;
      renderer.sortingLayer = kEffects;
      renderer.sortingOrder = 6;
    });
  };
  // Both tail colours have zero alpha, so the trail fades out instead of ending in an edge.
  meteor("MeteorVertical", engine::Color::FromRgb(0xFFB74D), engine::Color(1.f, 0.3f, 0.f, 0.f));
  meteor("TripleFireMeteorVertical", engine::Color::FromRgb(0xFF7043), engine::Color(0.8f, 0.f, 0.3f, 0.f));

  engine::RegisterUiTemplate(PathOf("QMExplosion"), "QMExplosion", [soft](engine::UiNode& root) {
    QMExplosionView view;
    engine::UiNode fire = root.Child("Fire");
    // Burst puts the system on the fire node, so it has to run before the Get below can find one
    // to list in the view.
    Burst(fire, engine::Color::FromRgb(0xFFD180), engine::Color::FromRgb(0xFF3D00), 40, 4.f, 0.6f, soft);
    view._listParticleEffects = {fire.Get<engine::ParticleSystem>()};
    root.Add<QMExplosionView>(view);
  });

  // Four frames that grow and fade: sizes 40, 56, 72 and 88 pixels with alphas 0.9, 0.7, 0.5 and
  // 0.3. Played back and forth, they make a pulse.
  std::vector<std::shared_ptr<const engine::Sprite>> flash;
  for (int i = 0; i < 4; ++i)
    flash.push_back(Later(40 + 16 * i, 40 + 16 * i, [=] { return engine::TextureGenerators::Disc(40 + 16 * i, engine::Color(0.6f, 1.f, 1.f, 0.9f - 0.2f * static_cast<float>(i)),
                                                              6.f + 4.f * static_cast<float>(i)); }));
  engine::RegisterUiTemplate(PathOf("LaserCollision"), "LaserCollision", [flash](engine::UiNode& root) {
    // Starting on the first frame gives the renderer something to show before the animation picks
    // a sprite.
    Sprite(root, flash.front(), 9);
    auto& anim = root.Add<SpriteAnim>();
    SpriteAnim::AnimSpriteSet set;
    set.AnimationName = "Default";
    set.AnimSprites = flash;
    set.DurationPerIteration = 0.2f;
    set.DefaultAnimType = SpriteAnim::AnimationType::EndlessPingPong;
    anim._animationSets = {set};
  });

  const auto gem = Later(90, 90, [=] { return engine::TextureGenerators::Gem(90, engine::GemShape::Diamond, engine::Color::FromRgb(0x80DEEA)); });
  const auto halo = Later(100, 100, [=] { return engine::TextureGenerators::Disc(100, engine::Color(0.5f, 1.f, 1.f, 0.6f), 30.f); });
  engine::RegisterUiTemplate(PathOf("LaserDiamondCenterEffect"), "LaserDiamondCenterEffect", [gem, halo](engine::UiNode& root) {
    LaserDiamondCenterEffectView view;
    engine::UiNode glowNode = root.Child("Glow");
    // The halo sits at order 8, behind the gem at 9, so the gem stays readable while both are
    // scaled up by the view.
    view._glowRenderer = engine::Ref<engine::SpriteRenderer>(&Sprite(glowNode, halo, 8));
    engine::UiNode gemNode = root.Child("CenterGem");
    view._centerGemRenderer = engine::Ref<engine::SpriteRenderer>(&Sprite(gemNode, gem, 9));
    root.Add<LaserDiamondCenterEffectView>(view);
  });

  const auto beam = Later(24, 100, [=] { return engine::TextureGenerators::RoundedRect(24, 100, 10.f, engine::Color(0.55f, 1.f, 1.f, 0.95f), 6.f); });
  engine::RegisterUiTemplate(PathOf("LaserBeam"), "LaserBeam", [beam](engine::UiNode& root) {
    engine::UiNode origin = root.Child("Origin");
    engine::UiNode target = root.Child("Target");
    engine::UiNode line = root.Child("Line");
    LineObjectConnector connector;
    origin.Bind(connector._origin);
    target.Bind(connector._targetObject);
    connector._width = 0.35f;
    // The order matters from here: the connector refers to this renderer, and the view refers to
    // the connector, so each is made before the one that points to it.
    auto& renderer = Sprite(line, beam, 7);
    connector._spriteRenderer = engine::Ref<engine::SpriteRenderer>(&renderer);
    LaserDiamondLaserBeamView view;
    // The reference is taken from the component that Add returns, not from the local connector,
    // which is gone when the lambda ends.
    view._lineObjectConnector = engine::Ref<LineObjectConnector>(&line.Add<LineObjectConnector>(connector));
    root.Add<LaserDiamondLaserBeamView>(view);
  });

  const auto heart = Later(40, 40, [=] { return engine::TextureGenerators::Gem(40, engine::GemShape::Round, engine::Color::FromRgb(0xFF4FA3)); });
  engine::RegisterUiTemplate(PathOf("LoveBurstDiamondParticleSystem"), "LoveBurstDiamondParticleSystem",
                             [heart](engine::UiNode& root) {
                               LoveBurstDiamondParticleSystemView view;
                               // Throws 36 hearts at 2.5 to 5 units a second, 0.27 to 0.45 in
                               // size, once the view's Execute plays the system.
                               Burst(root, engine::Color::FromRgb(0xFF80AB), engine::Color::FromRgb(0xF50057), 36, 5.f,
                                     0.45f, heart);
                               view._particleSystem = root.Get<engine::ParticleSystem>();
                               root.Add<LoveBurstDiamondParticleSystemView>(view);
                             });
}

std::vector<BlueprintCollection::BlueprintKeyValue> CollectionEntries() {
  std::vector<BlueprintCollection::BlueprintKeyValue> entries;
  // The entry keeps the bare key while the load uses the path, so "LaserBeam" is paired with the
  // template at "FX/LaserBeam".
  for (const std::string& key : Keys()) entries.push_back({key, engine::Resources::LoadTemplate(PathOf(key))});
  return entries;
}

}  // namespace DiamondEffectBlueprints
