/*
 * Builds the visual templates of boosts and diamonds in code. Small shape functions are sampled
 * pixel by pixel into textures, the textures become sprites, and Register hands the engine one
 * builder per key that assembles the nodes, renderers and views. Keys lists the names, and
 * CollectionEntries looks the templates up again by the same paths, so Register has to run first.
 * The builders run after Register has returned, which is why they capture sprites and colours by
 * value.
 */
#include "round/specials/binding/specials_blueprints.h"

#include <cmath>
#include <functional>

#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "round/effects/effect_views.h"
#include "round/effects/flying_component_effect.h"
#include "round/effects/simple_sprite_tween_effect_view.h"
#include "round/gems/gem_sprite_view.h"
#include "round/specials/black_holes/black_hole_views.h"
#include "round/specials/diamonds/diamond_effect_blueprints.h"
#include "round/specials/lucky/lucky_blueprints.h"
#include "round/specials/boost_views/boost_views.h"
#include "round/specials/color_splash/color_splash_boost_trigger_effect_view.h"

namespace SpecialsBlueprints {

namespace {

using Shape = std::function<bool(float x, float y)>;  // in -1..1, y up

// Registration and lookup both go through this function, so the two paths cannot drift apart.
std::string PathOf(const std::string& key) { return "Specials/" + key; }

// Wraps a finished texture at once, with the pivot in the middle; Later below is the deferred
// counterpart.
std::shared_ptr<const engine::Sprite> SpriteOf(engine::Texture texture) {
  return engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, BoardArt::kPixelsPerUnit);
}

// A size x size picture drawn on first use: the templates are registered at start-up, long
// before a round shows them.
std::shared_ptr<const engine::Sprite> Later(int size, std::function<engine::Texture()> draw) {
  return engine::Sprite::Generate(size, size, std::move(draw), {0.5f, 0.5f}, BoardArt::kPixelsPerUnit);
}

// The lambda copies its arguments because it runs when the sprite is first drawn, long after this
// call has returned.
std::shared_ptr<const engine::Sprite> DiscOf(int diameter, engine::Color color, float softness) {
  return Later(diameter, [diameter, color, softness] { return engine::TextureGenerators::Disc(diameter, color, softness); });
}

// Compares squared distances, which saves the square root; the edge itself counts as inside.
bool Circle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
// The width w is measured inwards from the outer radius r: r = 0.55 and w = 0.18 cover distances
// from 0.37 to 0.55.
bool Ring(float x, float y, float cx, float cy, float r, float w) {
  const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
  return d <= r && d >= r - w;
}

// A dark badge with a white outline and the kind's white symbol.
constexpr int kBadgePixels = 64;
constexpr int kGlowPixels = 96;

// Samples the symbol once per pixel on a transparent square. Distances up to 0.96 belong to the
// badge, those from 0.84 outwards form the white outline, and symbol pixels inside it take the
// accent colour.
engine::Texture Badge(const Shape& symbol, engine::Color accent) {
  const int size = kBadgePixels;
  engine::Texture texture(size, size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      // Samples at pixel centres, so the picture is symmetric: with 64 pixels the first column
      // lies at -0.984 and the last at 0.984.
      const float x = (static_cast<float>(px) + 0.5f) / size * 2.f - 1.f;
      // Flipped against the row number because the shapes are written with y pointing up: row 0
      // gets y = 0.984.
      const float y = 1.f - (static_cast<float>(py) + 0.5f) / size * 2.f;
      const float d = std::sqrt(x * x + y * y);
      engine::Color c(0, 0, 0, 0);
      if (d <= 0.96f) c = d >= 0.84f ? engine::Color::white() : engine::Color(0.08f, 0.1f, 0.2f, 0.92f);
      // The symbol is cut off at the outline, so a shape that reaches further out cannot paint
      // over the white rim.
      if (d < 0.84f && symbol(x, y)) c = d < 0.84f ? accent : c;
      texture.SetPixel(px, py, c.ToColor32());
    }
  return texture;
}

// The key is used three ways: as the template's name, as the end of its path and as the text
// AccentOf searches for a colour.
struct Icon {
  const char* key;
  Shape symbol;
};

// Built once on first use and kept for the whole run, so references into the list stay valid. The
// order matters: Register picks the supernova's symbol by its index 6, so an entry inserted before
// it would change that picture.
const std::vector<Icon>& Icons() {
  static const std::vector<Icon> icons = {
      {"MysticBombBoostIcon",
       [](float x, float y) { return Circle(x, y, -0.08f, -0.1f, 0.42f) || (x > 0.2f && x < 0.36f && y > 0.28f && y < 0.62f); }},
      {"TimeBonusBoostIcon",  // an hourglass
       [](float x, float y) { return std::fabs(y) < 0.55f && std::fabs(x) < std::fabs(y) * 0.8f + 0.06f; }},
      {"ColorSplashBoostIcon",  // a drop
       [](float x, float y) { return Circle(x, y, 0.f, -0.15f, 0.35f) || (y > -0.15f && y < 0.6f && std::fabs(x) < (0.6f - y) * 0.45f); }},
      {"EmpoweredColorSplashBoostIcon",  // two drops
       [](float x, float y) {
         // A disc with a tip narrowing to a point at v = 0.4. At v = -0.1 the tip is 0.5 x 0.45 =
         // 0.225 wide to each side, about the disc's radius of 0.22, so the two parts join without
         // a visible step.
         const auto drop = [](float u, float v) { return Circle(u, v, 0.f, -0.1f, 0.22f) || (v > -0.1f && v < 0.4f && std::fabs(u) < (0.4f - v) * 0.45f); };
         // Adding to a coordinate moves the shape the other way: the first drop sits lower left,
         // the second upper right.
         return drop(x + 0.28f, y + 0.1f) || drop(x - 0.28f, y - 0.1f);
       }},
      {"BlackHoleBoostIcon", [](float x, float y) { return Ring(x, y, 0.f, 0.f, 0.55f, 0.18f) || Circle(x, y, 0.f, 0.f, 0.14f); }},
      {"BinaryBlackHoleBoostIcon",
       [](float x, float y) { return Ring(x, y, -0.3f, 0.f, 0.3f, 0.12f) || Ring(x, y, 0.3f, 0.f, 0.3f, 0.12f); }},
      {"SuperNovaBlackHoleBoostIcon",
       [](float x, float y) {
         // A ring crossed by an upright and a level bar; the bars reach 0.7 and so stick out
         // beyond the ring's 0.38.
         return Ring(x, y, 0.f, 0.f, 0.38f, 0.14f) || (std::fabs(x) < 0.07f && std::fabs(y) < 0.7f) ||
                (std::fabs(y) < 0.07f && std::fabs(x) < 0.7f);
       }},
      {"SuperCubeBoostIcon", [](float x, float y) { return std::fabs(x) < 0.42f && std::fabs(y) < 0.42f; }},
      {"FlowerCubeBoostIcon",
       [](float x, float y) {
         // The outer discs lie 0.3 from the middle, less than the radii 0.16 + 0.18, so they
         // overlap the centre and the flower has no gaps.
         return Circle(x, y, 0.f, 0.f, 0.16f) || Circle(x, y, 0.3f, 0.f, 0.18f) || Circle(x, y, -0.3f, 0.f, 0.18f) ||
                Circle(x, y, 0.f, 0.3f, 0.18f) || Circle(x, y, 0.f, -0.3f, 0.18f);
       }},
      {"LuckyGemBoostIcon",  // a star
       [](float x, float y) {
         // The edge radius swings between 0.3 and 0.6 with the angle. |cos(2.5a)| repeats every 72
         // degrees, which gives five points, the first towards +x; at 36 degrees the cosine is 0
         // and the edge falls back to 0.3. The cube makes the points slimmer.
         const float a = std::atan2(y, x);
         const float r = std::sqrt(x * x + y * y);
         const float edge = 0.3f + 0.3f * std::pow(std::fabs(std::cos(2.5f * a)), 3.f);
         return r < edge;
       }},
  };
  return icons;
}

// Searches the key for a word, case-sensitive, and the first match wins. Related kinds share a
// colour this way: both splashes and all three black holes. Keys without a match, such as the two
// cubes, get the last colour.
engine::Color AccentOf(const std::string& key) {
  if (key.find("Bomb") != std::string::npos) return engine::Color::FromRgb(0xFF8A3D);
  if (key.find("Time") != std::string::npos) return engine::Color::FromRgb(0x4FC3F7);
  if (key.find("Splash") != std::string::npos) return engine::Color::FromRgb(0xF06292);
  if (key.find("Hole") != std::string::npos) return engine::Color::FromRgb(0xB388FF);
  if (key.find("Lucky") != std::string::npos) return engine::Color::FromRgb(0xFFD54F);
  return engine::Color::FromRgb(0x80CBC4);
}

engine::Texture Glow(engine::Color color) {
  const int size = kGlowPixels;
  engine::Texture texture(size, size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const float x = (static_cast<float>(px) + 0.5f) / size * 2.f - 1.f;
      const float y = (static_cast<float>(py) + 0.5f) / size * 2.f - 1.f;
      // Taking the larger of the two distances instead of the Euclidean one makes lines of equal
      // distance square.
      const float d = std::max(std::fabs(x), std::fabs(y));  // a square ring around the gem
      float a = 0.f;
      // Opacity peaks in the middle of the band at 0.89 and falls evenly to zero at 0.78 and 1.0:
      // at d = 0.945 it is 1 - 0.055 / 0.11 = 0.5.
      if (d <= 1.f && d >= 0.78f) a = 1.f - std::fabs(d - 0.89f) / 0.11f;
      engine::Color c = color;
      // The clamp catches a tiny negative result at the band's edges, and the factor keeps the
      // ring no more opaque than the colour passed in.
      c.a = std::max(0.f, a) * color.a;
      texture.SetPixel(px, py, c.ToColor32());
    }
  return texture;
}

// Gives a node its renderer on the shared effects layer. The order ranks the pieces within that
// layer, from 10 for the highlight up to 47 for the supernova's explosion. Builders that fetch the
// renderer with Get have to call this first.
void SpriteNode(engine::UiNode& node, std::shared_ptr<const engine::Sprite> sprite, int order) {
  auto& renderer = node.Add<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
  renderer.sortingOrder = order;
}

}  // namespace

// Icon keys come straight from Icons, so a new icon appears here by itself. Any other template has
// to be added to the list below and registered in Register, because CollectionEntries loads every
// key returned here.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const Icon& icon : Icons()) k.push_back(icon.key);
    for (const char* other :
         {"GemHighlight", "BoostSpawnEffect", "TimeBonusBoostTriggerEffect",
          "ColorSplashBoostIconEffect", "ColorSplashBoostTriggerEffect", "BlackHoleBoostTriggerEffectEntity",
          "BlackHoleBoostTriggerHoleEffect", "BlackHoleBoostTriggerEffectFlashView", "SuperNovaEffect",
          "SpawningDiamond"})
      k.push_back(other);
    return k;
  }();
  return keys;
}

// The art must not be null and must hold gem sprites at indices 1 to 5. It is read only during
// this call; the builders keep their own copies of the sprite mapping.
void Register(const std::shared_ptr<const BoardArt>& art) {
  LuckyBlueprints::Register();
  DiamondEffectBlueprints::Register();
  for (const Icon& icon : Icons()) {
    const Shape& symbol = icon.symbol;
    const engine::Color accent = AccentOf(icon.key);
    // One sprite is made per icon and shared by every object built from the template, so the badge
    // is drawn once. Capturing the symbol copies the function even though it is held by reference
    // here.
    auto sprite = Later(kBadgePixels, [symbol, accent] { return Badge(symbol, accent); });
    engine::RegisterUiTemplate(PathOf(icon.key), icon.key, [sprite](engine::UiNode& root) {
      // Over half the gem: the boosted group's icon must catch the eye at a glance.
      root.Scale(0.85f);
      root.object().transform().localPosition = {0.f, 0.f, -0.2f};
      SpriteNode(root, sprite, 20);
      auto& view = root.Add<BoostIconSpriteView>();
      // The same sprite stands for all five gem colours: the badge shows the kind of boost, not
      // the colour of the gem.
      view.GemIconMapping = GemColorToSpriteMapping(sprite, sprite, sprite, sprite, sprite);
    });
  }
  // Takes the key and the colour as arguments, so a further highlight needs one more call and an
  // entry in Keys.
  const auto highlight = [](const char* key, engine::Color color) {
    auto sprite = Later(kGlowPixels, [color] { return Glow(color); });
    engine::RegisterUiTemplate(PathOf(key), key, [sprite](engine::UiNode& root) {
      SpriteNode(root, sprite, 10);
      root.Add<GemHighlightEffectView>();
    });
  };
  highlight("GemHighlight", engine::Color(1.f, 1.f, 1.f, 0.95f));

  // The three pops share a 72-pixel soft disc and the same view class; only tint and size differ.
  const auto pop = [](const char* key, engine::Color color, float scale) {
    auto sprite = DiscOf(72, color, 10.f);
    engine::RegisterUiTemplate(PathOf(key), key, [sprite, scale](engine::UiNode& root) {
      root.Scale(scale);
      SpriteNode(root, sprite, 30);
      root.Add<BoostSpawnEffectView>();
    });
  };
  pop("BoostSpawnEffect", engine::Color(1.f, 1.f, 1.f, 0.8f), 1.f);
  pop("TimeBonusBoostTriggerEffect", engine::Color::FromRgb(0x4FC3F7), 1.4f);
  pop("SpawningDiamond", engine::Color(0.8f, 0.95f, 1.f, 0.85f), 1.2f);

  // The bottle: the tapped gem's own look flying to the splash.
  GemColorToSpriteMapping gems(art->gems[1], art->gems[2], art->gems[3], art->gems[4], art->gems[5]);
  engine::RegisterUiTemplate(PathOf("ColorSplashBoostIconEffect"), "ColorSplashBoostIconEffect",
                             [gems](engine::UiNode& root) {
                               root.Scale(0.8f);
                               // Red is only the starting picture; the mapping set on the view
                               // below holds the sprites for all the colours.
                               SpriteNode(root, gems._red, 40);
                               root.Add<GemSpriteView>()._spriteMapping = gems;
                               auto& fly = root.Add<FlyingComponentEffect>();
                               fly._duration = 0.45f;
                               fly._target = engine::Ref<engine::GameObject>(&root.object());  // not used
                             });
  auto splash = DiscOf(96, engine::Color(1.f, 0.6f, 0.8f, 0.7f), 18.f);
  auto flare = DiscOf(48, engine::Color(1.f, 1.f, 1.f, 0.9f), 12.f);
  engine::RegisterUiTemplate(PathOf("ColorSplashBoostTriggerEffect"), "ColorSplashBoostTriggerEffect",
                             [splash, flare](engine::UiNode& root) {
                               auto& view = root.Add<ColorSplashBoostTriggerEffectView>();
                               // Builds a child with a one-shot particle system. Capturing by
                               // reference is fine here because the lambda is called only while
                               // the builder is running.
                               const auto particles = [&](const char* name, float speed) {
                                 engine::UiNode node = root.Child(name);
                                 auto& system = node.Add<engine::ParticleSystem>();
                                 // The systems do not start by themselves; the view gets
                                 // references to both further down.
                                 system.playOnAwake = false;
                                 system.looping = false;
                                 system.duration = 0.6f;
                                 // With no continuous rate, particles come only from the burst
                                 // entry below.
                                 system.rateOverTime = 0.f;
                                 system.startLifetime = 0.5f;
                                 system.startSpeed = speed;
                                 system.startSize = 0.25f;
                                 system.bursts = {engine::ParticleBurst{0.f, 14, 1, 0.01f}};
                                 return node;
                               };
                               // Cloud and stars differ only in name and speed, with the stars
                               // twice as fast.
                               view._cloudEffect = particles("Cloud", 1.5f).Get<engine::ParticleSystem>();
                               view._starEffect = particles("Stars", 3.f).Get<engine::ParticleSystem>();
                               engine::UiNode lens = root.Child("LensFlare");
                               SpriteNode(lens, flare, 45);
                               view._lensFlareEffect = engine::Ref<SimpleSpriteTweenEffectView>(&lens.Add<SimpleSpriteTweenEffectView>());
                               // Plain scenery: unlike the other three children, this one is not
                               // passed to the view.
                               engine::UiNode cloud = root.Child("Splash");
                               SpriteNode(cloud, splash, 44);
                             });

  GemColorToSpriteMapping holeGems = gems;
  engine::RegisterUiTemplate(PathOf("BlackHoleBoostTriggerEffectEntity"), "BlackHoleBoostTriggerEffectEntity",
                             [holeGems](engine::UiNode& root) {
                               SpriteNode(root, holeGems._red, 40);
                               auto& view = root.Add<BlackHoleBoostTriggerEffectGemView>();
                               view._gemMapping = holeGems;
                               // Get finds the renderer that SpriteNode added above, so the two
                               // steps cannot swap places.
                               view._spriteRenderer = root.Get<engine::SpriteRenderer>();
                             });
  auto hole = DiscOf(64, engine::Color(0.12f, 0.02f, 0.25f, 0.95f), 8.f);
  engine::RegisterUiTemplate(PathOf("BlackHoleBoostTriggerHoleEffect"), "BlackHoleBoostTriggerHoleEffect",
                             [hole](engine::UiNode& root) { SpriteNode(root, hole, 35); });
  // Unlike the discs and badges, this small 4 x 32 strip is filled during registration.
  auto line = SpriteOf(engine::TextureGenerators::Filled(4, 32, engine::Color(0.85f, 0.75f, 1.f, 0.9f)));
  engine::RegisterUiTemplate(PathOf("BlackHoleBoostTriggerEffectFlashView"), "BlackHoleBoostTriggerEffectFlashView",
                             [line](engine::UiNode& root) {
                               SpriteNode(root, line, 36);
                               auto& connector = root.Add<LineObjectConnector>();
                               connector._width = 0.08f;
                               connector._spriteRenderer = root.Get<engine::SpriteRenderer>();
                               // Both ends are set when the line is taken from its pool.
                               connector._origin = engine::Ref<engine::GameObject>(&root.object());
                               // Until then both ends point at the line's own object, so neither
                               // reference is empty.
                               connector._targetObject = engine::Ref<engine::GameObject>(&root.object());
                             });
  auto nova = DiscOf(96, engine::Color(0.5f, 0.86f, 1.f, 0.85f), 20.f);
  // Reuses the badge of the supernova icon, index 6 in Icons. The word "Hole" is enough for
  // AccentOf to return the black hole colour.
  auto novaIcon = Later(kBadgePixels, [] { return Badge(Icons()[6].symbol, AccentOf("Hole")); });
  engine::RegisterUiTemplate(PathOf("SuperNovaEffect"), "SuperNovaEffect", [nova, novaIcon](engine::UiNode& root) {
    auto& view = root.Add<SuperNovaBlackHoleBoostTriggerEffectView>();
    // Icon and explosion are separate children, and the view gets both the object and the renderer
    // of each, so it can handle them independently.
    engine::UiNode icon = root.Child("Icon");
    SpriteNode(icon, novaIcon, 46);
    engine::UiNode explosion = root.Child("Explosion");
    explosion.Scale(3.f);
    SpriteNode(explosion, nova, 47);
    view._icon = engine::Ref<engine::GameObject>(&icon.object());
    view._iconRenderer = icon.Get<engine::SpriteRenderer>();
    view._explosion = engine::Ref<engine::GameObject>(&explosion.object());
    view._explosionRenderer = explosion.Get<engine::SpriteRenderer>();
  });
}

std::vector<BlueprintCollection::BlueprintKeyValue> CollectionEntries() {
  std::vector<BlueprintCollection::BlueprintKeyValue> entries;
  // Looks up what Register stored, so the templates must be registered before this is called.
  for (const std::string& key : Keys()) entries.push_back({key, engine::Resources::LoadTemplate(PathOf(key))});
  // The lucky gem's frame and highlight and the diamond effects come from their modules.
  for (auto& entry : LuckyBlueprints::CollectionEntries()) entries.push_back(std::move(entry));
  // The loop keeps the returned list alive until it ends, so its entries can be moved out instead
  // of copied.
  for (auto& entry : DiamondEffectBlueprints::CollectionEntries()) entries.push_back(std::move(entry));
  return entries;
}

}  // namespace SpecialsBlueprints
