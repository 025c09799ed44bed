/*
 * Registers the templates for the explosions, the board frames, the flying icons and the gem, and
 * lists them as entries for a blueprint collection. Register stores a builder under a path for
 * each template; CollectionEntries later loads the templates by the same paths, so Register has to
 * run first. Sprites made here are created once at registration and captured by the builders, so
 * copies of a template share them.
 */
#include "round/effects/effect_blueprints.h"

#include <array>

#include "engine/core/resources.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/board_scene/board_blueprints.h"
#include "puzzle_engine/presentation/bounce_clip.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "round/effects/flying_component_effect.h"
#include "round/effects/one_time_animation_effect_view.h"
#include "round/effects/show_available_gem_set_effect_feature.h"
#include "round/gems/gem_sprite_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace EffectBlueprints {

namespace {

// Used both for the animation set and for the view that targets it; the two names have to match.
constexpr const char* kExplosionAnimation = "Explode";

// Takes a finished texture, unlike DiscOf, which passes a function that draws it later. The pivot
// is the sprite's centre.
std::shared_ptr<const engine::Sprite> SpriteOf(engine::Texture texture) {
  return engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, BoardArt::kPixelsPerUnit);
}

// Drawn on first use: the templates are registered at start-up, long before a round.
std::shared_ptr<const engine::Sprite> DiscOf(int diameter, engine::Color color, float softness) {
  return engine::Sprite::Generate(
      diameter, diameter, [diameter, color, softness] { return engine::TextureGenerators::Disc(diameter, color, softness); },
      {0.5f, 0.5f}, BoardArt::kPixelsPerUnit);
}

// Four frames of a growing, fading disc in the tint.
std::vector<std::shared_ptr<const engine::Sprite>> Burst(engine::Color tint) {
  std::vector<std::shared_ptr<const engine::Sprite>> frames;
  for (int i = 0; i < 4; ++i) {
    engine::Color c = tint;
    // From the first frame to the last, alpha falls from 0.9 to 0.3, the diameter grows from 48 to
    // 120 and the softness from 6 to 24.
    c.a = 0.9f - 0.2f * static_cast<float>(i);
    frames.push_back(DiscOf(48 + 24 * i, c, 6.f + 6.f * static_cast<float>(i)));
  }
  return frames;
}

struct Explosion {
  const char* key;
  engine::Color tint;
};

// Both Keys and Register go through this table, so a new row is registered and listed without
// further changes.
const std::array<Explosion, 5> kExplosions = {{
    {"GemExplosion", engine::Color(1.f, 1.f, 0.9f, 1.f)},
    {"GemBombExplosionEffect", engine::Color::FromRgb(0xFF8A3D)},
    {"FiremodeExplosionEffect", engine::Color::FromRgb(0xFF5722)},
    {"LoveBurstDiamondExplosion", engine::Color::FromRgb(0xFF4FA3)},
    {"SuperNovaExplosionEffect", engine::Color::FromRgb(0x7FDBFF)},
}};

// The one place that forms the path, so registering and loading cannot drift apart.
std::string PathOf(const std::string& key) { return "FX/" + key; }

}  // namespace

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const auto& e : kExplosions) k.push_back(e.key);
    // These keys are registered one by one in Register. A name added here also needs a template
    // there, because CollectionEntries loads every key in the list.
    for (const char* other :
         {"ShowAvailableGemSet", "BoardFrameDefault", "FiremodeFrame", "FadeOutBoardOverlay", "FrenzyCoin", "GoldDust"})
      k.push_back(other);
    return k;
  }();
  return keys;
}

void Register(const std::shared_ptr<const BoardArt>& art) {
  for (const auto& explosion : kExplosions) {
    auto frames = Burst(explosion.tint);
    // The frames are captured by value: the builder runs after this loop has moved on.
    engine::RegisterUiTemplate(PathOf(explosion.key), explosion.key, [frames](engine::UiNode& root) {
      auto& renderer = root.Add<engine::SpriteRenderer>();
      renderer.sprite = frames.front();
      renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
      auto& anim = root.Add<SpriteAnim>();
      SpriteAnim::AnimSpriteSet set;
      set.AnimationName = kExplosionAnimation;
      set.AnimSprites = frames;
      set.DurationPerIteration = 0.25f;
      anim._animationSets = {set};
      // The animation does not start by itself; the view added next is given its name.
      anim._autoplay = false;
      root.Add<OneTimeAnimationEffectView>()._targetAnimationName = kExplosionAnimation;
    });
  }
  engine::RegisterUiTemplate(PathOf("ShowAvailableGemSet"), "ShowAvailableGemSet", [art](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = art->glint;
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
    root.Add<ShowAvailableGemSetView>();
  });
  // The frames' art sits inset in their padding (ours has no transparent margin of its own).
  const auto frame = [](const char* key, std::shared_ptr<const engine::Sprite> sprite, int layer, int order, float inset) {
    engine::RegisterUiTemplate(PathOf(key), key, [sprite, layer, order, inset](engine::UiNode& root) {
      // The inset goes on a child because fitting the frame to the board overwrites the root's
      // scale. For 9 columns with 1.3 padding the art is drawn 10.3 * 0.92 = 9.476 units wide.
      engine::UiNode art = root.Child("Art");
      art.Scale(inset);
      auto& renderer = art.Add<engine::SpriteRenderer>();
      renderer.sprite = sprite;
      renderer.sortingLayer = layer;
      renderer.sortingOrder = order;
    });
  };
  // Order -1 puts the plain frame beneath the fire frame, which shares its layer with order 0.
  frame("BoardFrameDefault", art->frame, SortingLayerConstants::ZururoDore_Background, -1, 0.92f);
  // Fire mode's glow lights the rim around the cells; over the gems it would wash their
  // colours out (a blue gem would look grey, like a misclicked one).
  frame("FiremodeFrame",
        engine::Sprite::Generate(
            128, 128, [] { return engine::TextureGenerators::RoundedRect(128, 128, 24.f, engine::Color(1.f, 0.45f, 0.1f, 0.6f)); },
            {0.5f, 0.5f}, BoardArt::kPixelsPerUnit),
        SortingLayerConstants::ZururoDore_Background, 0, 0.92f);
  // No inset, so together with its zero padding the overlay covers the cells exactly. Order 1
  // places it above the explosions and icons, which keep the layer's default order.
  frame("FadeOutBoardOverlay", SpriteOf(engine::TextureGenerators::Filled(8, 8, engine::Color(0.f, 0.f, 0.f, 0.55f))),
        SortingLayerConstants::ZururoDore_Effects, 1, 1.f);

  // The coin and gold-dust icons that fly to the score view.
  const auto icon = [](const char* key, engine::Color color, int diameter) {
    auto sprite = DiscOf(diameter, color, 3.f);
    engine::RegisterUiTemplate(PathOf(key), key, [sprite](engine::UiNode& root) {
      auto& renderer = root.Add<engine::SpriteRenderer>();
      renderer.sprite = sprite;
      renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
      root.Add<FlyingComponentEffect>();
    });
  };
  icon("FrenzyCoin", engine::Color::FromRgb(0xFFC107), 40);
  icon("GoldDust", engine::Color::FromRgb(0xFFE082), 24);

  // The gem shows its colour's sprite, or the grey one while a misclick greys it.
  GemColorToSpriteMapping normal(art->gems[1], art->gems[2], art->gems[3], art->gems[4], art->gems[5]);
  // Both mappings take entries 1 to 5 in the same order, so a greyed gem keeps its place in the
  // colour order; entry 0 is left out.
  GemColorToSpriteMapping grey(art->greyGems[1], art->greyGems[2], art->greyGems[3], art->greyGems[4],
                               art->greyGems[5]);
  const auto gem = [art, normal, grey](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Items;
    // Entry 0 belongs to neither mapping and is only the sprite a new gem starts with.
    renderer.sprite = art->gems[0];
    auto& view = root.Add<GemSpriteView>();
    view._spriteMapping = normal;
    view._missClickGemMapping = grey;
    BounceClip::AddTo(root.object());  // the refill's landing bounce
    root.Add<BoardEntityView>();
  };
  // One builder serves both paths, so a gem is built the same way whichever path it is loaded
  // from.
  engine::RegisterUiTemplate(BoardBlueprints::kGemCollectionPath, "Gem", gem);
  engine::RegisterUiTemplate("Entities/Gem", "Gem", gem);
}

std::vector<BlueprintCollection::BlueprintKeyValue> CollectionEntries() {
  std::vector<BlueprintCollection::BlueprintKeyValue> entries;
  // The gem is added by hand because its path lacks the prefix that PathOf puts before the other
  // keys.
  entries.push_back({"Gem", engine::Resources::LoadTemplate(BoardBlueprints::kGemCollectionPath)});
  for (const std::string& key : Keys()) entries.push_back({key, engine::Resources::LoadTemplate(PathOf(key))});
  return entries;
}

}  // namespace EffectBlueprints
