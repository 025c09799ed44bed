/*
 * Drives the effect manager in a test world whose time is stepped by hand. The fixture builds the
 * effects canvas, a coin sprite and two rectangles, then injects a HUD service without a HUD and a
 * counter that records its updates. Icons are observed as children of the effects object, which is
 * where each flight puts its own. The timings expected here follow from the manager's spacing and
 * tween times, so changing those means changing these numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "foundation/injection/injector.h"
#include "shell/effects/effect_manager.h"
#include "shell/helpers/sprite_database.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/neighbours/view_model_controller.h"

namespace effects_test {

// A HUD with one anchor per resource.
class AnchorHud final : public HudSceneRoot {
  GAME_SCENE_ROOT(AnchorHud)
 public:
  engine::Ref<engine::RectTransform> anchor;
  // The same rectangle answers for whichever resource is asked, and it is null until a test sets
  // it.
  engine::Ref<engine::RectTransform> GetResourcePosition(ResourceType) override { return anchor; }
  void UpdateView() override {}
};

// Keeps the updated types in call order, so a test can tell which counter was asked to catch up.
struct Counters : ViewModelController {
  std::vector<ResourceType> updated;
  void Update(ResourceType type) override { updated.push_back(type); }
};

}  // namespace effects_test
GAME_TYPE_NAME(effects_test::AnchorHud, "Game.Tests.AnchorHud")

namespace {

using namespace effects_test;

struct EffectsTest : ::testing::Test {
  // Declared first, so it is built before the objects and references below and destroyed after
  // them.
  engine::TestWorld world;
  Injection::Injector injector;
  std::shared_ptr<HudControllerService> hud = std::make_shared<HudControllerService>();
  std::shared_ptr<Counters> counters = std::make_shared<Counters>();
  engine::Ref<EffectManager> effects;
  engine::Ref<engine::RectTransform> source, target;

  void SetUp() override {
    auto sprites = engine::GameObject::Create("Sprites")->AddComponent<SpriteDatabase>();
    // Only the coin has a sprite; the tests that put icons in flight use Coins, and the Gold one
    // ends before a sprite is needed.
    sprites->ResourceCoin = engine::Sprite::Create(engine::Texture(4, 4));
    auto canvas = engine::GameObject::Create("Effects");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    effects = canvas->AddComponent<EffectManager>();
    source = Rect("Source", {-200, 300}, {60, 60});
    target = Rect("Target", {150, -400}, {120, 90});
    injector.Bind<HudControllerService>(hud);
    injector.Bind<ViewModelController>(counters);
    // Comes after both bindings, which supply the manager's two injected fields.
    injector.Inject(*effects);
  }
  engine::Ref<engine::RectTransform> Rect(const char* name, engine::Vector2 at, engine::Vector2 size) {
    auto object = engine::GameObject::Create(name);
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return rect;
  }
  int Icons() const { return static_cast<int>(effects->transform().childCount()); }
};

TEST_F(EffectsTest, ABurstCapsAtFiftyIconsSpacedATenthApartAndEndsPointEightAfterTheLast) {
  auto burst = effects->StartCoroutine(effects->AnimateResource(ResourceType::Coins, source, target, 120));
  std::set<int> seen;
  double ended = -1;
  for (int frame = 0; frame < 600 && ended < 0; ++frame) {
    // Icons come and go, with roughly eight alive at a time, so distinct instance ids are gathered
    // over the whole run instead of counting children once.
    for (std::size_t i = 0; i < effects->transform().childCount(); ++i) seen.insert(effects->transform().GetChild(i).gameObject().GetInstanceID());
    world.Step(0.01);
    // The step has already been taken, so the elapsed time is frame + 1 steps.
    if (burst->IsDone()) ended = (frame + 1) * 0.01;
  }
  EXPECT_EQ(seen.size(), 50u);
  // Fifty icons start from 0 to 4.9 s and the last one flies for 0.8 s, giving 5.7; the tolerance
  // is three steps.
  EXPECT_NEAR(ended, 5.7, 0.03);
  world.StepFrames(2);
  EXPECT_EQ(Icons(), 0);
}

TEST_F(EffectsTest, EmptyAndNegativeBurstsEndAtOnce) {
  // Both counts clamp to 0, so no flight is started.
  for (int count : {0, -3}) {
    auto burst = effects->StartCoroutine(effects->AnimateResource(ResourceType::Coins, source, target, count));
    world.Step();
    EXPECT_TRUE(burst->IsDone()) << count;
    EXPECT_EQ(Icons(), 0);
  }
}

TEST_F(EffectsTest, AnIconFadesInFliesToTheTargetsSizeAndFadesToHalfBeforeItGoes) {
  const engine::Vector3 from = source->worldCenter(), to = target->worldCenter();
  auto flight = effects->StartCoroutine(
      effects->AnimateResource(ResourceType::Coins, from, source->size(), to, target->size()));
  // The icon exists before the first step, because starting the routine runs it up to its first
  // wait.
  ASSERT_EQ(Icons(), 1);
  auto& icon = effects->transform().GetChild(0);
  EXPECT_EQ(icon.gameObject().name(), "Coins");
  auto image = icon.gameObject().GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
  // At 0.2 s the fade-in is just complete, while the movement is only 0.1 s old.
  world.Step(0.2);
  EXPECT_NEAR(image->color.a, 1.f, 1e-4f);
  world.Step(0.5);  // 0.7 s
  // Movement and resizing start at 0.1 s and last 0.6 s, so at 0.7 s the icon has the target's
  // position and width.
  EXPECT_NEAR(icon.position().x, to.x, 1e-3f);
  EXPECT_NEAR(icon.position().y, to.y, 1e-3f);
  EXPECT_NEAR(engine::RectOf(icon.gameObject()).sizeDelta.x, 120.f, 1e-3f);
  world.Step(0.09);  // 0.79 s: nearly half faded
  // The second fade runs from 0.6 to 0.8 s, so 0.19 of its 0.2 s has passed and the alpha is still
  // slightly above half.
  EXPECT_GT(image->color.a, 0.5f);
  EXPECT_LT(image->color.a, 0.53f);
  world.Step(0.02);  // past 0.8 s the icon goes with its flight
  world.Step();
  EXPECT_TRUE(flight->IsDone());
  EXPECT_EQ(Icons(), 0);
}

TEST_F(EffectsTest, ToTheHudTheCounterCatchesUpFirstAndWithoutAnAnchorNothingFlies) {
  // No HUD root is set yet, so no anchor is found: the Gold counter is updated, yet no icon
  // appears.
  auto none = effects->StartCoroutine(effects->AnimateResourceToHudFrom(ResourceType::Gold, source, 5));
  world.Step();
  EXPECT_TRUE(none->IsDone());
  EXPECT_EQ(counters->updated, std::vector<ResourceType>{ResourceType::Gold});
  EXPECT_EQ(Icons(), 0);

  auto hudObject = engine::GameObject::Create("Hud");
  auto hudRoot = hudObject->AddComponent<AnchorHud>();
  hudRoot->anchor = target;
  hud->hudRoot = engine::Ref<HudSceneRoot>(hudRoot.Get());
  auto fly = effects->StartCoroutine(effects->AnimateResourceToHudFrom(ResourceType::Coins, source, 1));
  // Checked before any step: the counter update and the first icon both happen while the routine
  // is being started.
  EXPECT_EQ(counters->updated.back(), ResourceType::Coins);
  EXPECT_EQ(Icons(), 1);
  world.StepFrames(60);
  EXPECT_TRUE(fly->IsDone());
}

// Needs no world or sprite database, since the default branch throws either way.
TEST(EffectSprites, AResourceWithoutAnIconFailsWithItsName) {
  try {
    EffectManager::GetSpriteFromResource(ResourceType::None);
    // Reached only if nothing was thrown, so a silent return fails the test.
    FAIL();
  } catch (const engine::NotImplementedException& e) {
    EXPECT_EQ(e.Message(), "The requested ResourceType 'None' is not specified.");
  }
}

}  // namespace
