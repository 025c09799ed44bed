/*
 * Checks that a gem view swaps between the normal and the grey sprite of the gem's colour, and
 * that it refuses an entity that is not a gem.
 */
#include "round/gems/gem_sprite_view.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/render/texture_generators.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/board/entity.h"

namespace {

// Each call creates a new sprite, so even two of the same colour differ when compared by pointer.
std::shared_ptr<const engine::Sprite> Plain(engine::Color c) {
  return engine::Sprite::Create(engine::TextureGenerators::Filled(4, 4, c), {0.5f, 0.5f}, 100.f);
}

TEST(GemSpriteViewTest, a_misclick_shows_the_grey_sprite_of_the_colour_and_back) {
  engine::TestWorld world;
  auto node = engine::GameObject::Create("Gem");
  node->AddComponent<engine::SpriteRenderer>();
  auto view = node->AddComponent<GemSpriteView>();
  const auto red = Plain(engine::Color::FromRgb(0xFF0000)), grey = Plain(engine::Color::FromRgb(0x808080));
  // Red is the first slot of both mappings; the other four hold fillers, so picking a wrong
  // colour's slot would fail the checks below.
  view->_spriteMapping = GemColorToSpriteMapping(red, Plain({}), Plain({}), Plain({}), Plain({}));
  view->_missClickGemMapping = GemColorToSpriteMapping(grey, Plain({}), Plain({}), Plain({}), Plain({}));
  Entity gem;
  gem.type = "Gem";
  gem.color = EntityColor::Red;
  view->SetSprite(gem);
  EXPECT_EQ(view->SpriteRenderer->sprite, red);
  view->ToggleMissclick(gem, true);
  EXPECT_EQ(view->SpriteRenderer->sprite, grey);
  view->ToggleMissclick(gem, false);
  EXPECT_EQ(view->SpriteRenderer->sprite, red);
  // A type without a colour sprite must throw from both calls rather than leave the old sprite
  // showing.
  Entity diamond;
  diamond.type = "MagicDiamond";
  EXPECT_THROW(view->ToggleMissclick(diamond, true), engine::NotSupportedException);
  EXPECT_THROW(view->SetSprite(diamond), engine::NotSupportedException);
}

}  // namespace
