// Several cameras, viewports, culling masks, camera and overlay renderables, sorting groups,
// lazy rasterization and screen capture, on the 40 x 40 fixture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderable.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sorting_group.h"
#include "engine/render/tests/render_fixture.h"

namespace {

using engine::Color32;
using render_test::kBackground;
using render_test::kBlue;
using render_test::kRed;

// A solid rectangle in world (or overlay-pixel) units.
class Block final : public engine::Renderable {
 public:
  engine::RenderSpace space = engine::RenderSpace::World;
  engine::Ref<engine::Camera> camera;
  engine::Rect rect{-1.f, -1.f, 2.f, 2.f};
  engine::Color color = engine::Color::white();
  std::vector<std::string>* emitted = nullptr;

  engine::RenderSpace renderSpace() const override { return space; }
  const engine::Camera* renderCamera() const override { return camera.Get(); }
  void Emit(engine::DrawContext& context) override {
    if (emitted) emitted->push_back(gameObject().name());
    context.list.AddRect(nullptr, context.view.LocalToTarget(transform()), rect, engine::UvRect::Full(), color);
  }
};

class RenderViewsTest : public ::testing::Test, public render_test::RenderFixture {
 protected:
  engine::Ref<Block> AddBlock(const std::string& name, engine::Color color) {
    auto block = engine::GameObject::Create(name)->AddComponent<Block>();
    block->color = color;
    return block;
  }
  engine::Ref<engine::Camera> AddCamera(const std::string& name, float depth) {
    auto c = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    c->orthographicSize = 2.f;
    c->depth = depth;
    c->transform().localPosition = {0.f, 0.f, -10.f};
    return c;
  }
};

TEST_F(RenderViewsTest, viewport_rectangles_split_the_screen_and_convert_points) {
  camera->rect = {0.f, 0.f, 0.5f, 1.f};  // left half
  auto right = AddCamera("Right", 1.f);
  right->rect = {0.5f, 0.f, 0.5f, 1.f};
  right->backgroundColor = engine::Color::FromColor32(kBlue);
  AddSprite("red", Square(kRed));  // at the origin: the centre of each half
  EXPECT_EQ(camera->pixelWidth(), 20);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
  const engine::Vector3 s = right->WorldToScreenPoint({0.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(s.x, 30.f);
  EXPECT_FLOAT_EQ(s.y, 20.f);
  const engine::Vector3 w = right->ScreenToWorldPoint({35.f, 20.f, 10.f});
  EXPECT_FLOAT_EQ(w.x, 0.5f);
  const engine::Vector3 vp = right->WorldToViewportPoint({1.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(vp.x, 1.f);

  world.Step();
  renderer.Render();
  auto& f = renderer.frame();
  EXPECT_EQ(f.GetPixel(10, 20), kRed);   // the left camera's sprite
  EXPECT_EQ(f.GetPixel(30, 20), kRed);   // the right camera's
  EXPECT_EQ(f.GetPixel(1, 1), kBackground);
  EXPECT_EQ(f.GetPixel(38, 1), kBlue);
  // Sprites never spill out of a viewport.
  AddSprite("wide", Square(kRed), {1.5f, 1.5f, 0.f})->transform().localScale = {4.f, 1.f, 1.f};
  world.Step();
  renderer.Render();
  // World x -0.5..3.5: the left half cuts it at its edge, the right half starts it at 25.
  EXPECT_EQ(renderer.frame().GetPixel(19, 2), kRed);
  EXPECT_EQ(renderer.frame().GetPixel(21, 2), kBlue);
  EXPECT_EQ(renderer.frame().GetPixel(26, 2), kRed);
}

TEST_F(RenderViewsTest, culling_masks_choose_layers_and_camera_renderables_draw_only_in_their_camera) {
  auto ui = AddCamera("UI Camera", 5.f);
  ui->clearFlags = engine::CameraClearFlags::Depth;
  ui->cullingMask = 1u << engine::GameObject::kUiLayer;
  camera->cullingMask = ~(1u << engine::GameObject::kUiLayer);
  ui->transform().localPosition = {100.f, 0.f, -10.f};  // looks elsewhere

  auto board = AddSprite("board gem", Square(kRed));
  auto panel = AddBlock("panel", engine::Color::FromColor32(kBlue));
  panel->gameObject().SetLayer(engine::GameObject::kUiLayer);
  panel->transform().localPosition = {100.f, 0.f, 0.f};
  EXPECT_EQ(PixelAfterFrame(20, 20), kBlue);  // the UI camera draws the panel over the board

  panel->gameObject().SetLayer(engine::GameObject::kDefaultLayer);  // now only the main camera could
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);

  // A camera renderable shows only through its camera, wherever its layer.
  auto canvas = AddBlock("canvas", engine::Color::FromColor32(kBlue));
  canvas->space = engine::RenderSpace::Camera;
  canvas->camera = ui;
  canvas->transform().localPosition = {100.f, 0.f, 0.f};
  EXPECT_EQ(PixelAfterFrame(20, 20), kBlue);
  canvas->transform().localPosition = {0.f, 0.f, 0.f};  // at the board: the main camera does not draw it
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);

  // Its camera gone, it draws in the overlay, in screen pixels.
  ui->SetEnabled(false);
  canvas->rect = {0.f, 0.f, 5.f, 5.f};
  EXPECT_EQ(PixelAfterFrame(2, 37), kBlue);
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);
}

TEST_F(RenderViewsTest, overlay_draws_after_every_camera_sorted_by_its_own_order) {
  std::vector<std::string> order;
  auto top = AddBlock("top", engine::Color::FromColor32(kRed));
  auto bottom = AddBlock("bottom", engine::Color::FromColor32(kBlue));
  for (auto* b : {&top, &bottom}) {
    (*b)->space = engine::RenderSpace::Overlay;
    (*b)->rect = {0.f, 0.f, 40.f, 40.f};
    (*b)->emitted = &order;
  }
  top->sortingOrder = 10;
  auto world1 = AddBlock("world", engine::Color::white());
  world1->emitted = &order;
  world1->sortingLayer = 1000;
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);
  EXPECT_EQ(order, (std::vector<std::string>{"world", "bottom", "top"}));
}

TEST_F(RenderViewsTest, a_sorting_group_sorts_its_members_as_one) {
  // Two renderers under a group at order 5 stay together above a lone sprite at order 3,
  // even though one member has order 0 and the other 9.
  auto groupObject = engine::GameObject::Create("group");
  groupObject->AddComponent<engine::SortingGroup>()->sortingOrder = 5;
  auto member = AddSprite("member", Square(kRed));
  member->gameObject().SetParent(groupObject.Get());
  member->sortingOrder = 0;
  auto other = AddSprite("other member", Square(kRed), {5.f, 5.f, 0.f});
  other->gameObject().SetParent(groupObject.Get());
  other->sortingOrder = 9;
  auto lone = AddSprite("lone", Square(kBlue));
  lone->sortingOrder = 3;
  EXPECT_EQ(PixelAfterFrame(20, 20), kRed);
  groupObject->GetComponent<engine::SortingGroup>()->sortingOrder = 1;
  EXPECT_EQ(PixelAfterFrame(20, 20), kBlue);
}

TEST_F(RenderViewsTest, frames_are_rasterized_only_when_read_after_a_change) {
  auto red = AddSprite("red", Square(kRed));
  world.Step();
  renderer.Render();
  EXPECT_TRUE(renderer.drawListChanged());
  EXPECT_EQ(renderer.rasterizeCount(), 0);  // nothing read yet
  renderer.frame();
  renderer.frame();
  EXPECT_EQ(renderer.rasterizeCount(), 1);

  for (int i = 0; i < 3; ++i) {
    world.Step();
    renderer.Render();
    EXPECT_FALSE(renderer.drawListChanged());
    renderer.frame();
  }
  EXPECT_EQ(renderer.rasterizeCount(), 1);

  // Several changed frames that nobody reads cost one rasterization when finally read.
  for (int i = 0; i < 3; ++i) {
    red->transform().localPosition = {0.1f * static_cast<float>(i + 1), 0.f, 0.f};
    world.Step();
    renderer.Render();
  }
  EXPECT_EQ(renderer.rasterizeCount(), 1);
  renderer.frame();
  EXPECT_EQ(renderer.rasterizeCount(), 2);

  // Pixels written into a texture count once it is marked changed.
  auto texture = std::const_pointer_cast<engine::Texture>(red->sprite->textureRef());
  texture->At(5, 5) = kBlue;
  texture->MarkChanged();
  world.Step();
  renderer.Render();
  EXPECT_TRUE(renderer.drawListChanged());
}

TEST_F(RenderViewsTest, capture_draws_one_camera_into_a_half_size_texture) {
  AddSprite("red", Square(kRed));
  auto other = AddCamera("Other", 10.f);
  other->transform().localPosition = {100.f, 0.f, -10.f};  // would hide the board on screen
  engine::SoftwareScreenCapture capture;
  auto picture = capture.CaptureHalfSize(*camera);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 20);
  EXPECT_EQ(picture->height(), 20);
  EXPECT_EQ(picture->GetPixel(10, 10), kRed);
  EXPECT_EQ(picture->GetPixel(1, 1), kBackground);
  EXPECT_FALSE(engine::NullScreenCapture().CaptureHalfSize(*camera));
  EXPECT_FALSE(capture.Capture(*camera, 0, 10));
}

TEST(MaterialTest, keeps_values_and_passes_them_to_its_sink) {
  struct Sink final : engine::IMaterialPropertySink {
    std::vector<std::string> calls;
    void SetFloat(std::string_view m, std::string_view n, float v) override {
      calls.push_back(std::string(m) + "." + std::string(n) + "=" + std::to_string(static_cast<int>(v * 10)));
    }
    void SetColor(std::string_view m, std::string_view n, engine::Color) override {
      calls.push_back(std::string(m) + "." + std::string(n));
    }
  };
  auto sink = std::make_shared<Sink>();
  engine::Material dissolve("Dissolve", sink);
  dissolve.SetFloat("_Amount", 0.5f);
  dissolve.SetFloat("_Amount", 0.7f);
  dissolve.SetColor("_EdgeColor", engine::Color::red());
  EXPECT_FLOAT_EQ(dissolve.GetFloat("_Amount"), 0.7f);
  EXPECT_EQ(dissolve.GetColor("_EdgeColor"), engine::Color::red());
  EXPECT_FLOAT_EQ(dissolve.GetFloat("_Missing", 2.f), 2.f);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Dissolve._Amount=5", "Dissolve._Amount=7", "Dissolve._EdgeColor"}));
  engine::Material plain;  // the no-op sink
  plain.SetFloat("_Amount", 1.f);
  EXPECT_TRUE(plain.HasProperty("_Amount"));
}

}  // namespace
