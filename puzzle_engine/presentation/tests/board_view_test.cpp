/*
 * Checks the board view's scaling, checkerboard backgrounds and layer dimming, and how a sprite
 * view treats indices outside its list. Every test starts with its own world, board, layout
 * rectangle and entity container. No frame is stepped, so the expectations hold right after each
 * call.
 */
#include "puzzle_engine/presentation/board_view.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/render/texture.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

struct BoardViewTest : ::testing::Test {
  engine::TestWorld world;
  engine::Ref<BoardView> board;
  engine::Ref<engine::RectTransform> container;

  BoardViewTest() {
    auto entities = engine::GameObject::Create("Entities");
    container = engine::GameObject::Create("Container")->AddComponent<engine::RectTransform>();
    // The containers are set on a prototype handed to AddComponent, so the new component starts
    // out with them; the grid is given to the live board afterwards.
    BoardView view;
    view.entitiesContainer = entities;
    view.boardContainer = container;
    board = engine::GameObject::Create("BoardView")->AddComponent<BoardView>(view);
    entities->SetParent(&board->gameObject(), false);
    board->grid = std::make_shared<Grid>();
  }
  // Each call makes a separate sprite, so comparing pointers tells which one is shown.
  static std::shared_ptr<const engine::Sprite> NewSprite() {
    return engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
  }
};

TEST_F(BoardViewTest, the_board_takes_the_smaller_scale_and_centres_its_visible_cells) {
  board->grid->size = IntVector2(7, 9);  // 8 visible rows
  struct Case {
    float w, h, scale;
  };
  // The scale is the smaller of width / 7 and height / 8: 7 x 10 gives min(1, 1.25) = 1, 10 x 7
  // gives 7/8, and 7 x 4 gives 0.5.
  for (const Case c : {Case{7.f, 10.f, 1.f}, Case{10.f, 7.f, 7.f / 8.f}, Case{7.f, 4.f, 0.5f}}) {
    container->anchoredPosition = {1.f, 2.f};
    container->sizeDelta = {c.w, c.h};
    board->ScaleAndCenterBoard();
    EXPECT_FLOAT_EQ(board->transform().localScale.x, c.scale) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(board->transform().localScale.y, c.scale);
    // Columns 0 to 6 have their middle at 3 and rows 0 to 7 at 3.5. At scale 0.5 the board's
    // origin therefore lies at 1 - 1.5 = -0.5 and 2 - 1.75 = 0.25.
    EXPECT_NEAR(board->transform().position().x, 1.f - c.scale * 3.f, 1e-5f);
    EXPECT_NEAR(board->transform().position().y, 2.f - c.scale * 3.5f, 1e-5f);
  }
  EXPECT_EQ(board->RequiredHeight(), 8);
}

TEST_F(BoardViewTest, backgrounds_make_a_checkerboard_and_grow_to_hold_their_cells) {
  auto sprites = std::vector{NewSprite(), NewSprite()};
  engine::Ref<engine::SpriteRenderer> renderers[2];
  for (int x = 0; x < 2; ++x) {
    auto cell = engine::GameObject::Create("Cell");
    renderers[x] = cell->AddComponent<engine::SpriteRenderer>();
    SpriteView view;
    view.sprites = sprites;
    cell->AddComponent<SpriteView>(view);
    board->UpdateBackgroundAtPos(IntVector2(x, 0), cell);
  }
  EXPECT_EQ(renderers[0]->sprite, sprites[0]);
  EXPECT_EQ(renderers[1]->sprite, sprites[1]);
  EXPECT_EQ(board->GetBackgroundAtPos(IntVector2(1, 0)), renderers[1]->gameObjectRef());
  EXPECT_FALSE(board->GetBackgroundAtPos(IntVector2(5, 5)));
  // A cell outside the stored area, even with an empty object, must not lose or move the cells
  // stored before.
  board->UpdateBackgroundAtPos(IntVector2(3, 4), {});
  EXPECT_EQ(board->GetBackgroundAtPos(IntVector2(0, 0)), renderers[0]->gameObjectRef()) << "kept when grown";
}

TEST_F(BoardViewTest, sprite_index_beyond_the_sprites_is_logged_and_a_negative_one_shows_the_first) {
  auto node = engine::GameObject::Create("View");
  auto renderer = node->AddComponent<engine::SpriteRenderer>();
  SpriteView added;
  for (int i = 0; i < 5; ++i) added.sprites.push_back(NewSprite());
  auto view = node->AddComponent<SpriteView>(added);
  // Starting from sprite 3 keeps the two outcomes apart: a refused index leaves 3, a negative one
  // moves to 0.
  view->SetSprite(3);
  ASSERT_EQ(renderer->sprite, view->sprites[3]);
  view->SetSprite(5);
  EXPECT_EQ(renderer->sprite, view->sprites[3]);
  EXPECT_EQ(world.log().Messages(engine::LogType::Error), (std::vector<std::string>{"Missing sprite index reference!"}));
  view->SetSprite(-1);
  EXPECT_EQ(renderer->sprite, view->sprites[0]);
}

TEST_F(BoardViewTest, highlighting_a_layer_halves_the_others_and_restoring_gives_the_exact_alphas) {
  engine::Ref<engine::SpriteRenderer> items, covers;
  for (auto* r : {&items, &covers}) {
    auto node = engine::GameObject::Create("Piece");
    node->SetParent(&*board->entitiesContainer, false);
    *r = node->AddComponent<engine::SpriteRenderer>();
  }
  items->sortingLayer = 500;
  items->color.a = 0.8f;
  covers->sortingLayer = 600;
  covers->color.a = 0.3f;
  // Repeated rounds show that the halves are taken from the original alphas: 0.8 gives 0.4 and 0.3
  // gives 0.15 each time. Halving the current alpha would shrink them further every round.
  for (int i = 0; i < 3; ++i) {
    board->UpdateSpriteLayerVisibility(500);
    EXPECT_FLOAT_EQ(items->color.a, 0.8f);
    EXPECT_FLOAT_EQ(covers->color.a, 0.15f);
    board->UpdateSpriteLayerVisibility(600);
    EXPECT_FLOAT_EQ(items->color.a, 0.4f);
  }
  board->UpdateSortingLayerVisibilityToOriginalValues();
  EXPECT_FLOAT_EQ(items->color.a, 0.8f);
  EXPECT_FLOAT_EQ(covers->color.a, 0.3f);
}

}  // namespace
