/*
 * Checks the border view on two hand-built edges, and the sounds the fire mode feature plays.
 * FireBorder wires an AudioManager to its own UserSettings, so flipping the setting reaches the
 * view's next call, and the tests then read flame renderers, tweens and the ambient source
 * directly. FireModeSounds puts the same kind of audio set-up under a FireModeBoard and counts
 * active mixer voices after taps.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sound_synth/generated_sounds.h"
#include "engine/ui/rect_transform.h"
#include "foundation/injection/injector.h"
#include "round/fire_mode/magic_fire_border_view.h"
#include "round/fire_mode/tests/fire_mode_board.h"
#include "shell/audio/audio_manager.h"
#include "round/specials/boosts/boost_system.h"

namespace {

// A flame template: the flickering object with its sprite (1 x 1.28 units) on a child.
engine::Ref<engine::GameObject> FlameTemplate() {
  auto flame = engine::GameObject::Create("Flame");
  auto sprite = engine::GameObject::Create("Sprite");
  // The sprite sits on a child because the flame object itself carries the changing scale; the
  // pause test reads it through the sprite's parent.
  sprite->SetParent(&*flame, false);
  sprite->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(engine::Texture(100, 128));
  flame->SetActive(false);
  return flame;
}

// Position and size are in the board's units, so size x is the length of a horizontal edge and
// size y that of a vertical one.
engine::Ref<UIFireBorderEffect> Edge(engine::GameObject& parent, engine::Vector2 at, engine::Vector2 size,
                                     UIFireBorderEffect::BorderType type, const engine::Ref<engine::GameObject>& flame) {
  auto go = engine::GameObject::Create("Edge");
  go->SetParent(&parent, false);
  auto rect = go->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  auto effect = go->AddComponent<UIFireBorderEffect>();
  effect->flameBlueprint = flame;
  effect->FlameType = type;
  return effect;
}

struct FireBorder : ::testing::Test {
  engine::TestWorld world;
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  engine::Ref<AudioManager> audio;
  engine::Ref<engine::GameObject> flame = FlameTemplate();
  engine::Ref<engine::GameObject> board = engine::GameObject::Create("Board");
  engine::Ref<UIFireBorderEffect> top, left;
  engine::Ref<MagicFireBorderView> view;

  FireBorder() {
    engine::GeneratedSounds::AddAll(engine::AudioEngine::Current().clips());
    auto go = engine::GameObject::Create("Audio");
    auto source = go->AddComponent<engine::AudioSource>();
    audio = go->AddComponent<AudioManager>();
    audio->_audioSource = source;
    audio->LoadGeneratedClips();
    // Injected by hand, as this fixture has no board injector; settings stays shared, which lets a
    // test switch the sound while the view runs.
    Injection::Injector injector;
    injector.Bind<UserSettings>(settings);
    injector.Inject(*audio);

    board->AddComponent<engine::RectTransform>()->sizeDelta = {7, 8};
    top = Edge(*board, {0, 4}, {7, 0.5f}, UIFireBorderEffect::BorderType::Horizontal, flame);
    left = Edge(*board, {-3.5f, 0}, {0.5f, 8}, UIFireBorderEffect::BorderType::Vertical, flame);
    view = board->AddComponent<MagicFireBorderView>();
    // One edge of each type is enough: the top is Horizontal and 7 wide, the left Vertical and 8
    // high.
    view->_fires = {top, left};
    view->_ambientSound = board->AddComponent<engine::AudioSource>();
    view->_ambientSound->clip = audio->GemClick;
    world.Step();
  }
  std::vector<engine::Ref<engine::SpriteRenderer>> Renderers(UIFireBorderEffect& edge) {
    return edge.container()->GetComponentsInChildren<engine::SpriteRenderer>(true);
  }
};

TEST_F(FireBorder, FlamesAreLaidOutHiddenAcrossTheEdgeAndMirroredOnTheTopEdge) {
  view->Init();
  EXPECT_TRUE(view->initialized());
  auto* container = top->container();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->transform().childCount(), 4u);
  EXPECT_NEAR(container->transform().position().y, 4.f, 1e-4f);
  EXPECT_EQ(container->transform().localScale.x, 0.5f);
  const auto flames = Renderers(*top);
  ASSERT_EQ(flames.size(), 4u);
  for (std::size_t i = 0; i < flames.size(); ++i) {
    EXPECT_FALSE(flames[i]->enabled());
    // Neighbours are mirrored left to right: flames 1 and 3 of the four are flipped.
    EXPECT_EQ(flames[i]->flipX, i % 2 == 1);
    EXPECT_TRUE(flames[i]->flipY);
    // Twice the edge's width at the container's half scale: the whole edge.
    EXPECT_NEAR(flames[i]->bounds().size().x, 7.f, 1e-3f);
  }
  // The left edge's flames are not mirrored, and they span its length of 8 in y.
  for (const auto& renderer : Renderers(*left)) {
    EXPECT_FALSE(renderer->flipX || renderer->flipY);
    EXPECT_NEAR(renderer->bounds().size().y, 8.f, 1e-3f);
  }
  // Rebuilding replaces the flames instead of adding more.
  view->Init();
  world.Step();
  EXPECT_EQ(Renderers(*top).size(), 4u);
}

TEST_F(FireBorder, FlamesLightOneAfterAnotherPauseTogetherAndDieDownWhenStopped) {
  view->Init();
  view->StartFireMode();
  // 0.05 s falls after the first flame's start and before the fourth's.
  world.Step(0.05);
  const auto flames = Renderers(*top);
  EXPECT_TRUE(flames[0]->enabled());
  EXPECT_FALSE(flames[3]->enabled());  // starts 0.3 s in
  world.StepFrames(30);
  for (const auto& renderer : flames) EXPECT_TRUE(renderer->enabled());
  EXPECT_EQ(top->runningTweens(), 4u);

  view->PauseFireMode(true);
  // The frozen scale has to match exactly: a tween still moving during the ten frames would change
  // it.
  const auto scale = flames[0]->gameObject().parent()->transform().localScale.y;
  world.StepFrames(10);
  EXPECT_EQ(flames[0]->gameObject().parent()->transform().localScale.y, scale);
  view->PauseFireMode(false);

  view->StopFireMode();
  // Stopping lets the flames die down instead of cutting them off, so they need frames before
  // their renderers are off and their tweens gone.
  world.StepFrames(20);
  for (const auto& renderer : flames) EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(top->runningTweens(), 0u);
}

TEST_F(FireBorder, TheAmbientSoundFollowsTheSoundSettingWhileTheFlamesRunAnyway) {
  view->Init();
  view->StartFireMode();
  EXPECT_TRUE(view->_ambientSound->isPlaying());
  view->PauseFireMode(true);
  EXPECT_FALSE(view->_ambientSound->isPlaying());
  view->PauseFireMode(false);
  view->StopFireMode();
  EXPECT_FALSE(view->_ambientSound->isPlaying());
  world.StepFrames(20);  // the flames die down

  settings->SetSounds(false);
  view->StartFireMode();
  world.StepFrames(30);
  EXPECT_FALSE(view->_ambientSound->isPlaying());
  EXPECT_TRUE(Renderers(*top)[0]->enabled());
  // Started with sound on, stopped with it off: the sound is left alone.
  settings->SetSounds(true);
  // The silent run left only flames to stop; the ambient source did not play in it.
  view->StopFireMode();
  view->StartFireMode();
  settings->SetSounds(false);
  view->StopFireMode();
  EXPECT_TRUE(view->_ambientSound->isPlaying());
}

class FireModeSounds : public FireModeBoard {
 protected:
  engine::TestWorld world;
  engine::Ref<AudioManager> audio;
  void SetUp() override {
    engine::GeneratedSounds::AddAll(engine::AudioEngine::Current().clips());
    auto go = engine::GameObject::Create("Audio");
    auto source = go->AddComponent<engine::AudioSource>();
    audio = go->AddComponent<AudioManager>();
    audio->_audioSource = source;
    audio->LoadGeneratedClips();
    // Without the base set-up there would be no board and fire would stay empty, so the first tap
    // would go through a null pointer.
    FireModeBoard::SetUp();
  }
  std::size_t Voices() { return engine::AudioEngine::Current().mixer().activeVoices(); }
};

TEST_F(FireModeSounds, StreakClicksSoundForPlainGroupsOnlyAndFireModeTapsPlayTwo) {
  TapAt(1.f);
  EXPECT_EQ(Voices(), 1u);
  auto boosts = Injector::Get<BoostSystem>();
  auto bombed = Group();
  boosts->SpawnedBoosts.Set(bombed->Id, std::make_shared<SpawnItem>(nullptr, BoostType::MysticBomb()));
  // The plain tap above sounded once; a boosted group and a diamond lengthen the streak to 2 but
  // play no click, so one voice remains.
  TapAt(1.5f, bombed);
  fire->OnProcessDiamond(std::make_shared<Entity>());
  EXPECT_EQ(Voices(), 1u);
  // With the streak at 2, the eighth of these eleven taps starts fire mode and the last three are
  // fire-mode taps, so the voices are counted again before the tap under test.
  StartFireMode();
  const auto before = Voices();
  TapAt(Engine::time + 0.1f);
  EXPECT_EQ(Voices(), before + 2);  // the dissolve sound and the last click of the sequence
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

}  // namespace
