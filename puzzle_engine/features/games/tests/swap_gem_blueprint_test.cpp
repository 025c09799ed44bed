// The swap game's gem blueprint: the board's gem (its sprites, landing bounce and entity
// view) whose animation also carries the clips the hints and the swap refusal play by name,
// since neither ignores a missing clip.
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "puzzle_engine/board_scene/board_art.h"
#include "puzzle_engine/features/art/library_blueprints.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

TEST(SwapGemBlueprint, the_gem_carries_the_hint_and_refusal_clips_toward_each_neighbour) {
  engine::TestWorld world;
  LibraryBlueprints::RegisterSwapGem(BoardArt::Make());
  auto gem = engine::Resources::LoadTemplate(LibraryBlueprints::kSwapGemPath);
  ASSERT_TRUE(gem);
  ASSERT_TRUE(gem->GetComponent<BoardEntityView>());
  ASSERT_TRUE(gem->GetComponent<SpriteView>());
  EXPECT_EQ(gem->GetComponent<SpriteView>()->sprites.size(), 6u) << "grey and the five colours";
  auto animation = gem->GetComponentInChildren<engine::Animation>(true);
  ASSERT_TRUE(animation);
  for (const char* clip : {"hint", "hint_1,0", "hint_-1,0", "hint_0,1", "hint_0,-1", "swap_blocked", "swap_blocked_1,0",
                           "swap_blocked_-1,0", "swap_blocked_0,1", "swap_blocked_0,-1"})
    EXPECT_TRUE(animation->HasClip(clip)) << clip;
  EXPECT_GT(animation->GetClipCount(), 10) << "the landing bounce stays";
}

}  // namespace
