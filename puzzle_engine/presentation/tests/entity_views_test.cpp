// The entity view's clips and rotation, the hit-point view, and the small effect
// components (timed destruction, random sprite, position-following sorting order).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/test_world.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/animation_extensions.h"
#include "puzzle_engine/presentation/animations.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/bounce_clip.h"
#include "puzzle_engine/presentation/destroy_view.h"
#include "puzzle_engine/presentation/grid_based_sorting_order.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/random_view.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/util/list_edits.h"

namespace {

// Every call returns a distinct sprite, so the tests can tell by pointer which one a renderer
// shows.
std::shared_ptr<const engine::Sprite> NewSprite() {
  return engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
}

// A clip moving the view's "Body" child along x from `from` to `to` over a second.
std::shared_ptr<engine::AnimationClip> Slide(const char* name, float from, float to,
                                             engine::WrapMode wrap = engine::WrapMode::Once) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->wrapMode = wrap;
  // The curve is linear over one second, so "bounce" from 10 to 20 stands at 15 after half of it.
  // BodyX thus tells both the clip and how far it has run.
  clip->SetCurve("Body", engine::AnimatedProperty::PositionX, engine::AnimationCurve::Linear(0.f, from, 1.f, to));
  return clip;
}

// A frame lasts 0.25 s here, so four frames play a one-second clip. The world is declared first
// because the objects below are created in it, and it is destroyed after their references. The
// injector is reset on both sides so that no test sees another's registrations.
struct EntityViewTest : ::testing::Test {
  engine::TestWorld world{0.25};
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("View");
  engine::Ref<engine::GameObject> body = engine::GameObject::Create("Body");
  engine::Ref<engine::Animation> player;
  engine::Ref<BoardEntityView> view;

  EntityViewTest() {
    Injector::ResetForTests();
    body->SetParent(&*root, false);
  }
  ~EntityViewTest() override { Injector::ResetForTests(); }

  // The player sits on a child, as the blueprints place it; "idle" loops at 100 + x.
  void WithPlayer() {
    auto holder = engine::GameObject::Create("Anim");
    holder->SetParent(&*root, false);
    engine::Animation added;
    // Nothing plays until a test asks for it, so the poses depend only on the calls made there.
    added.playAutomatically = false;
    added.clip = Slide("rest", 0.f, 1.f, engine::WrapMode::Loop);
    player = holder->AddComponent<engine::Animation>(added);
    player->AddClip(added.clip);
    player->AddClip(Slide("bounce", 10.f, 20.f));
    player->AddClip(Slide("idle", 100.f, 101.f, engine::WrapMode::Loop));
  }
  // The view looks up its player when it wakes, so WithPlayer has to be called before this.
  void MakeView() { view = root->AddComponent<BoardEntityView>(); }
  float BodyX() const { return body->transform().localPosition.x; }
};

TEST_F(EntityViewTest, clips_are_found_on_the_player_among_the_children_and_the_idle_clip_follows_each) {
  WithPlayer();
  // Clips are posed relative to the player's object, so the slides move "Anim/Body"; move
  // the body under it.
  body->SetParent(&*player->gameObjectRef(), false);
  MakeView();
  ASSERT_EQ(view->animation, player);
  EXPECT_TRUE(view->HasAnimation("bounce"));
  // A part of a clip's name must not count as a match.
  EXPECT_FALSE(view->HasAnimation("bounc"));

  view->SetIdleAnimation("missing");
  EXPECT_TRUE(view->idleAnimation.empty()) << "an idle clip the player lacks is not remembered";
  view->SetIdleAnimation("idle");
  EXPECT_EQ(view->idleAnimation, "idle");

  view->PlayAnimation("bounce");
  EXPECT_TRUE(player->IsPlaying("bounce"));
  world.StepFrames(6);  // 1.5 s: bounce (1 s) is over, idle runs
  EXPECT_FALSE(player->IsPlaying("bounce"));
  EXPECT_TRUE(player->IsPlaying("idle"));
  // "bounce" never goes beyond 20, so 100 or more can only come from the idle clip posing the
  // body.
  EXPECT_GE(BodyX(), 100.f);

  view->StopAnimation("idle");
  EXPECT_FALSE(player->isPlaying());
  view->PlayAnimation("bounce");
  // Stopped right after starting, while the idle clip is still queued behind the bounce.
  view->StopAllAnimations();
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(EntityViewTest, a_clip_played_for_a_length_ends_exactly_then_whatever_its_own_length) {
  WithPlayer();
  body->SetParent(&*player->gameObjectRef(), false);
  struct Case {
    float length;
    int framesBeforeEnd;  // frames of 0.25 s
  };
  // Length 0.5 doubles the speed: one frame reaches half the clip, x = 15, and the second ends it.
  // Length 2 halves the speed: seven frames make 1.75 s, x = 18.75, and the eighth ends it.
  for (const Case c : {Case{0.5f, 1}, Case{2.f, 7}}) {
    SCOPED_TRACE(c.length);
    ASSERT_TRUE(AnimationExtensions::Play(*player, "bounce", c.length));
    EXPECT_FLOAT_EQ((*player)["bounce"]->speed, 1.f / c.length);
    world.StepFrames(c.framesBeforeEnd);
    EXPECT_TRUE(player->IsPlaying("bounce"));
    EXPECT_NEAR(BodyX(), 10.f + 10.f * 0.25f * static_cast<float>(c.framesBeforeEnd) / c.length, 1e-4f);
    world.StepFrames(1);
    EXPECT_FALSE(player->IsPlaying("bounce"));
    // The clip has to leave its last pose behind, not the one from the frame before.
    EXPECT_FLOAT_EQ(BodyX(), 20.f);
  }
  EXPECT_FALSE(AnimationExtensions::Play(*player, "missing", 1.f));
  ASSERT_TRUE(AnimationExtensions::Play(*player, "bounce", 0.f));
  EXPECT_FLOAT_EQ((*player)["bounce"]->speed, 1.f) << "no length: its own speed, never infinite";
}

TEST(BounceClip, a_landing_gem_squashes_rebounds_and_rests_and_a_view_switched_off_mid_bounce_returns_at_rest) {
  engine::TestWorld world;  // 60 frames a second
  auto root = engine::GameObject::Create("Gem");
  root->AddComponent<engine::SpriteRenderer>();
  // Added before the view, which looks for a player and its clips when it wakes.
  BounceClip::AddTo(*root);
  auto view = root->AddComponent<BoardEntityView>();
  ASSERT_TRUE(view->HasAnimation(Animations::Bounce));
  const auto scale = [&] { return root->transform().localScale; };

  view->PlayAnimation(Animations::Bounce);
  // All three start from the rest scale and keep the extremes over the run, so the test does not
  // depend on the frame in which a peak falls.
  float widest = 1.f, lowest = 1.f, tallest = 1.f;
  for (int frame = 0; frame < 20; ++frame) {  // a third of a second
    world.StepFrames(1);
    widest = std::max(widest, scale().x);
    lowest = std::min(lowest, scale().y);
    tallest = std::max(tallest, scale().y);
  }
  EXPECT_GT(widest, 1.1f);
  EXPECT_LT(lowest, 0.88f);
  EXPECT_GT(tallest, 1.03f) << "the rebound";
  EXPECT_FALSE(view->animation->isPlaying());
  EXPECT_EQ(scale(), (engine::Vector3{1.f, 1.f, 1.f})) << "at rest once over";

  view->PlayAnimation(Animations::Bounce);
  world.StepFrames(4);
  // Makes sure the bounce is really under way; otherwise the check after switching off would pass
  // without proving anything.
  ASSERT_NE(scale().x, 1.f);
  // Switching the object off runs OnDisable, which moves the playing clip to its end, samples that
  // pose and stops the player.
  root->SetActive(false);  // released to its pool mid-bounce
  EXPECT_EQ(scale(), (engine::Vector3{1.f, 1.f, 1.f}));
  root->SetActive(true);
  // Two frames after the return show that the interrupted clip does not resume.
  world.StepFrames(2);
  EXPECT_FALSE(view->animation->isPlaying());
  EXPECT_EQ(scale(), (engine::Vector3{1.f, 1.f, 1.f})) << "reused at rest";
}

TEST_F(EntityViewTest, playing_rewinds_a_running_default_clip_to_its_first_pose_first) {
  WithPlayer();
  body->SetParent(&*player->gameObjectRef(), false);
  MakeView();
  // Without a name this plays the player's default clip, "rest", the one PlayAnimation rewinds.
  player->Play();
  world.StepFrames(2);  // rest halfway: x 0.5
  ASSERT_NEAR(BodyX(), 0.5f, 1e-4f);
  // "uncover" moves nothing, so the pose left is the one the rewind sampled.
  auto still = std::make_shared<engine::AnimationClip>("uncover");
  still->SetLength(1.f);
  player->AddClip(still);
  view->PlayAnimation("uncover");
  EXPECT_NEAR(BodyX(), 0.f, 1e-4f);
  EXPECT_TRUE(player->IsPlaying("uncover"));
}

TEST_F(EntityViewTest, a_missing_clip_asked_to_be_ignored_changes_nothing) {
  WithPlayer();
  body->SetParent(&*player->gameObjectRef(), false);
  MakeView();
  player->Play();
  world.StepFrames(2);
  // The flag makes the call return before the rewind, so "rest" stays at 0.5 and keeps playing.
  view->PlayAnimation("hint", true);
  EXPECT_NEAR(BodyX(), 0.5f, 1e-4f);
  EXPECT_TRUE(player->IsPlaying("rest"));
  view->PlayAnimation("hint");
  EXPECT_NEAR(BodyX(), 0.f, 1e-4f) << "without the flag the rest pose is sampled before the missing clip";
}

// Each call here runs into a null check: the clip calls test the player, Hide and Show test the
// sprite view. None may throw or remember anything.
TEST_F(EntityViewTest, a_view_without_player_or_sprite_view_ignores_clips_and_hiding) {
  MakeView();
  EXPECT_FALSE(view->animation);
  EXPECT_FALSE(view->HasAnimation("bounce"));
  view->SetIdleAnimation("idle");
  view->PlayAnimation("bounce");
  view->StopAllAnimations();
  view->StopAnimation("bounce");
  view->Hide();
  view->Show();
  EXPECT_TRUE(view->idleAnimation.empty());
}

TEST_F(EntityViewTest, rotating_turns_the_view_about_its_axis_and_zero_is_the_identity) {
  MakeView();
  view->RotateView(90.f);
  // A quarter turn about z carries the x axis onto the y axis, which fixes the sense of rotation
  // as well as its size.
  const engine::Vector3 turned = view->transform().localRotation * engine::Vector3(1.f, 0.f, 0.f);
  EXPECT_NEAR(turned.x, 0.f, 1e-5f);
  EXPECT_NEAR(turned.y, 1.f, 1e-5f);
  // Coming after the 90 degrees, this also shows that the angle replaces the old rotation and is
  // not added to it.
  view->RotateView(0.f);
  const engine::Vector3 same = view->transform().localRotation * engine::Vector3(1.f, 2.f, 3.f);
  EXPECT_FLOAT_EQ(same.x, 1.f);
  EXPECT_FLOAT_EQ(same.y, 2.f);
  EXPECT_FLOAT_EQ(same.z, 3.f);
}

// A frame lasts 0.125 s, so eight make a second. The board object is tagged and given its
// component before the hit-point view is added, because that view gets its board injected as it
// wakes. The three sprites stand for 0, 1 and 2 hit points.
struct HitpointsFixture : ::testing::Test {
  engine::TestWorld world{0.125};
  engine::Ref<engine::GameObject> entities = engine::GameObject::Create("Entities");
  engine::Ref<BoardView> board;
  engine::Ref<engine::GameObject> effect = engine::GameObject::Create("Crack");
  std::vector<std::shared_ptr<const engine::Sprite>> sprites{NewSprite(), NewSprite(), NewSprite()};
  engine::Ref<engine::GameObject> node = engine::GameObject::Create("Block");
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<HitpointsView> view;

  explicit HitpointsFixture(bool withEffect = true) {
    Injector::ResetForTests();
    BoardView added;
    added.entitiesContainer = entities;
    auto boardObject = engine::GameObject::Create("BoardView");
    boardObject->SetTag("Injectable");
    board = boardObject->AddComponent<BoardView>(added);
    // The blueprint stays inactive and outside the entities container, so Effects() counts only
    // the copies made from it.
    effect->SetActive(false);
    node->SetParent(&*entities, false);
    node->transform().localPosition = {2.f, 3.f, 0.f};
    renderer = node->AddComponent<engine::SpriteRenderer>();
    HitpointsView hp;
    hp.sprites = sprites;
    if (withEffect) hp.effectBlueprint = effect;
    view = node->AddComponent<HitpointsView>(hp);
  }
  ~HitpointsFixture() override { Injector::ResetForTests(); }
  std::vector<engine::Ref<engine::GameObject>> Effects() const {
    std::vector<engine::Ref<engine::GameObject>> found;
    for (std::size_t i = 0; i < entities->transform().childCount(); ++i) {
      engine::Ref<engine::GameObject> child(&entities->transform().GetChild(i).gameObject());
      // rfind with position 0 tests for a prefix, so a copy whose name has something added after
      // "Crack" is found too.
      if (child->name().rfind("Crack", 0) == 0) found.push_back(child);
    }
    return found;
  }
};

TEST_F(HitpointsFixture, shows_the_sprite_of_the_remaining_hit_points_and_refuses_to_set_them) {
  EXPECT_EQ(view->boardView, &*board) << "the board view is injected when the view wakes";
  Entity entity;
  // The hit points index the sprite list directly: 2 picks the third sprite.
  entity.hitpoints = 2;
  view->SetSprite(entity);
  EXPECT_EQ(renderer->sprite, sprites[2]);
  EXPECT_THROW(view->SetHitpoints(1), engine::NotImplementedException);
}

TEST_F(HitpointsFixture, losing_a_hit_point_leaves_the_effect_where_the_view_stands) {
  view->AnimateHitpoints(1, true);
  EXPECT_EQ(renderer->sprite, sprites[1]);
  const auto effects = Effects();
  ASSERT_EQ(effects.size(), 1u);
  // The view and the copy share the entities container as parent, so their local positions can be
  // compared.
  EXPECT_EQ(effects[0]->transform().localPosition, engine::Vector3(2.f, 3.f, 0.f));
  // One second is twice the 0.5 s a shrink takes, so a shrink started by mistake would have
  // finished and destroyed the view.
  world.StepFrames(8);
  EXPECT_TRUE(node) << "a hit point left keeps the view";
  EXPECT_FLOAT_EQ(node->transform().localScale.x, 1.f);
}

TEST_F(HitpointsFixture, losing_the_last_hit_point_shrinks_the_view_away_only_when_asked) {
  // Without the flag the last hit point still changes the sprite and leaves an effect, but the
  // view stays.
  view->AnimateHitpoints(0, false);
  world.StepFrames(8);
  ASSERT_TRUE(node);
  EXPECT_EQ(renderer->sprite, sprites[0]);

  view->AnimateHitpoints(0, true);
  world.StepFrames(2);  // 0.25 s of 0.5
  ASSERT_TRUE(node);
  EXPECT_LT(node->transform().localScale.x, 1.f);
  EXPECT_GT(node->transform().localScale.x, 0.f);
  // Five frames make 0.625 s, past the 0.5 s of the shrink.
  world.StepFrames(3);
  EXPECT_FALSE(node) << "destroyed once shrunk";
  // The effects hang under the entities container and not under the view, so they outlive it.
  EXPECT_EQ(Effects().size(), 2u) << "each loss left its effect";
}

// TEST_F builds its fixture without arguments, so the variant without an effect needs a type of
// its own.
struct NoEffectFixture : HitpointsFixture {
  NoEffectFixture() : HitpointsFixture(false) {}
};

TEST_F(NoEffectFixture, a_view_without_effect_blueprint_still_shows_the_sprite) {
  view->AnimateHitpoints(2, true);
  EXPECT_EQ(renderer->sprite, sprites[2]);
  EXPECT_TRUE(Effects().empty());
}

// The board clock is static and outlives a test. Restoring it in the destructor also covers a
// failed ASSERT, which leaves the test early.
struct BoardClockGuard {
  float saved = Engine::time;
  ~BoardClockGuard() { Engine::time = saved; }
};

TEST(DestroyView, destroys_its_object_once_board_time_passes_its_time) {
  engine::TestWorld world;
  BoardClockGuard guard;
  Engine::time = 10.f;
  auto object = engine::GameObject::Create("Effect");
  DestroyView added;
  added.time = 1.5f;
  auto view = object->AddComponent<DestroyView>(added);
  // The end is fixed as the component is added: 10 + 1.5 = 11.5 on the board clock.
  EXPECT_FLOAT_EQ(view->destroyTime, 11.5f);
  // 200 frames are over three seconds at 60 a second, well past 1.5, so a view counting engine
  // time would be gone by now.
  world.StepFrames(200);  // engine time runs, the board clock stands still
  ASSERT_TRUE(object) << "a stopped board keeps its effects";
  // Exactly 11.5 does not count as passed; the comparison is strict, and 11.51 below is enough.
  Engine::time = 11.5f;
  world.Step();
  ASSERT_TRUE(object) << "not before the time has passed";
  Engine::time = 11.51f;
  world.Step();
  world.Step();
  EXPECT_FALSE(object);
}

TEST(RandomView, shows_the_sprite_one_board_draw_picks) {
  engine::TestWorld world;
  std::vector<std::shared_ptr<const engine::Sprite>> sprites{NewSprite(), NewSprite(), NewSprite(), NewSprite()};
  engine::Random::Shared().InitState(11);
  // The same seed is set again afterwards, so the component's draw repeats this one. It matches
  // only if the view makes the same single draw and nothing else uses the shared generator in
  // between.
  const auto expected = Extensions::Random(sprites);
  engine::Random::Shared().InitState(11);
  auto object = engine::GameObject::Create("Sparkle");
  auto renderer = object->AddComponent<engine::SpriteRenderer>();
  RandomView added;
  added.sprites = sprites;
  object->AddComponent<RandomView>(added);
  // The pick is made in Start, which this step runs.
  world.Step();
  EXPECT_EQ(renderer->sprite, expected);
}

TEST(GridBasedSortingOrder, follows_the_integer_parts_of_the_reference_position) {
  engine::TestWorld world;
  auto piece = engine::GameObject::Create("Piece");
  auto sprite = engine::GameObject::Create("Sprite");
  sprite->SetParent(&*piece, false);
  auto renderer = sprite->AddComponent<engine::SpriteRenderer>();
  // Set before the component is added, as that records the order as its base.
  renderer->sortingOrder = 50;
  GridBasedSortingOrder added;
  added.referenceTransform = piece;
  auto order = piece->AddComponent<GridBasedSortingOrder>(added);
  EXPECT_EQ(order->spriteRenderer, renderer);
  EXPECT_EQ(order->sortingOrderAtStart, 50);
  // The expected order is 50 plus the integer part of x minus that of y: (3, 2) gives 50 + 3 - 2 =
  // 51, (2.7, -1.5) gives 50 + 2 + 1 = 53, and (-1.5, 4) gives 50 - 1 - 4 = 45.
  struct Case {
    float x, y;
    int order;
  };
  // Integer parts truncate toward zero: y 0.5 adds nothing, where a floor would take one.
  for (const Case c : {Case{0.f, 0.f, 50}, Case{3.f, 2.f, 51}, Case{2.7f, -1.5f, 53}, Case{0.f, 0.5f, 50},
                       Case{-1.5f, 4.f, 45}}) {
    // The same piece moves through all cases, so the order has to be worked out from the base of
    // 50 each time and not from the previous order.
    piece->transform().localPosition = {c.x, c.y, 0.f};
    world.Step();
    EXPECT_EQ(renderer->sortingOrder, c.order) << c.x << ", " << c.y;
  }
}

}  // namespace
