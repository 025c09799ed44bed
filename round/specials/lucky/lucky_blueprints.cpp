/*
 * Builds the two lucky effects as templates made in code and hands them out as blueprint entries.
 * Register stores each template under an FX path, with a callback that fills a new root node with
 * its components. CollectionEntries loads them back by the same paths, so Register has to run
 * first. PathOf keeps both sides on one path.
 */
#include <functional>

#include "round/specials/lucky/lucky_blueprints.h"

#include "engine/core/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "round/specials/lucky/lucky_gem_highlight_effect_view.h"
#include "round/specials/lucky/lucky_glimmer_prolog_view.h"

namespace LuckyBlueprints {

namespace {

// At 100 pixels per unit the 24-pixel sparkle is 0.24 units wide and the 112-pixel highlight 1.12.
constexpr float kPixelsPerUnit = 100.f;
std::string PathOf(const std::string& key) { return "FX/" + key; }

// Drawn on first use: the templates are registered at start-up, long before a round.
std::shared_ptr<const engine::Sprite> Later(int width, int height, std::function<engine::Texture()> draw) {
  return engine::Sprite::Generate(width, height, std::move(draw), {0.5f, 0.5f}, kPixelsPerUnit);
}

}  // namespace

const std::vector<std::string>& Keys() {
  // A new template needs its key here as well as its registration below, or CollectionEntries
  // leaves it out.
  static const std::vector<std::string> keys = {"LuckyGemPrologFrame", "LuckyGemHighlight"};
  return keys;
}

void Register() {
  const auto sparkle = Later(24, 24, [=] { return engine::TextureGenerators::Disc(24, engine::Color(1.f, 1.f, 1.f, 1.f), 8.f); });
  // The lambda holds the sprite by shared pointer, so the frames built from this template share
  // one sprite.
  engine::RegisterUiTemplate(PathOf("LuckyGemPrologFrame"), "LuckyGemPrologFrame", [sparkle](engine::UiNode& root) {
    auto& system = root.Add<engine::ParticleSystem>();
    // Creating the frame doesn't start the sparkles by itself; the system has to be started
    // explicitly.
    system.playOnAwake = false;
    system.looping = true;
    system.duration = 1.f;
    system.startLifetime = engine::MinMaxFloat(0.6f, 1.2f);
    system.startSpeed = engine::MinMaxFloat(0.2f, 0.8f);
    system.startSize = engine::MinMaxFloat(0.12f, 0.3f);
    system.startColor = engine::MinMaxColor(engine::Color::FromRgb(0xFFD54F), engine::Color(1.f, 1.f, 0.85f, 1.f));
    system.rateOverTime = 60.f;
    // At 60 a second and at most 1.2 s of life, about 72 sparkles live at once, well under this
    // cap.
    system.maxParticles = 200;
    system.shape = engine::EmitterShape::Box;
    auto& renderer = root.Add<engine::ParticleSystemRenderer>();
    renderer.sprite = sparkle;
    renderer.blend = engine::BlendMode::Additive;
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
    renderer.sortingOrder = 5;
    LuckyGlimmerPrologView view;
    // Needs the particle system added above, since Get looks it up on the same root.
    view._particleSystem = root.Get<engine::ParticleSystem>();
    root.Add<LuckyGlimmerPrologView>(view);
  });

  const auto ring = Later(112, 112, [=] { return engine::TextureGenerators::Disc(112, engine::Color(1.f, 1.f, 1.f, 0.55f), 18.f); });
  engine::RegisterUiTemplate(PathOf("LuckyGemHighlight"), "LuckyGemHighlight", [ring](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = ring;
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
    LuckyGemHighlightEffectView view;
    // A colour without an entry here gets white from the view's TintOf.
    view._gemColorToTintColorMapping = {
        {EntityColor::Red, engine::Color::FromRgb(0xFF8A80)},    {EntityColor::Green, engine::Color::FromRgb(0xB9F6CA)},
        {EntityColor::Blue, engine::Color::FromRgb(0x82B1FF)},   {EntityColor::Yellow, engine::Color::FromRgb(0xFFFF8D)},
        {EntityColor::Purple, engine::Color::FromRgb(0xEA80FC)},
    };
    root.Add<LuckyGemHighlightEffectView>(view);
  });
}

std::vector<BlueprintCollection::BlueprintKeyValue> CollectionEntries() {
  std::vector<BlueprintCollection::BlueprintKeyValue> entries;
  for (const std::string& key : Keys()) entries.push_back({key, engine::Resources::LoadTemplate(PathOf(key))});
  return entries;
}

}  // namespace LuckyBlueprints
