/*
 * Checks how the screen helpers react to different sizes and densities, and how the blur and
 * dissolve effects behave. Most cases build a small world, set the screen, add the components and
 * then step the world or call them directly. Screen values have to be set before the components
 * wake or start, because that is when they are read. The blur cases share a fixture with a camera,
 * a canvas and a hidden raw image.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen_capture_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_events/event_system.h"
#include "shell/utilities/aspect_adjust_rect.h"
#include "shell/utilities/aspect_adjust_scaler.h"
#include "shell/utilities/blur_helper.h"
#include "shell/utilities/blured_raw_image.h"
#include "shell/utilities/dissolve_resolve_animation.h"
#include "shell/utilities/event_system_pixel_threshold_from_dpi.h"

namespace {

// One screen size with the anchors and the scaler match expected for it.
struct Fitting {
  int width, height;
  engine::Vector2 min, max;
  float match;
};

TEST(AspectAdjusters, bands_and_scaler_match_follow_the_screen_ratio) {
  // A tall screen, a wide one and one of exactly 9:16, so both extreme branches and the untouched
  // middle are covered.
  for (const Fitting& c : {Fitting{1080, 2400, {0.f, 0.1f}, {1.f, 0.9f}, 0.f},
                           Fitting{2048, 1536, {0.125f, 0.f}, {0.875f, 1.f}, 1.f},
                           Fitting{720, 1280, {0.f, 0.f}, {1.f, 1.f}, 0.5f}}) {
    engine::TestWorld world;
    engine::Screen::SetSize(c.width, c.height);
    auto screen = engine::GameObject::Create("Screen");
    auto& rect = engine::RectOf(*screen);
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    screen->AddComponent<engine::Canvas>();
    auto scaler = screen->AddComponent<engine::CanvasScaler>();
    // Neither 0 nor 1, so a match that was replaced can be told from one that was kept.
    scaler->matchWidthOrHeight = 0.5f;
    screen->AddComponent<AspectAdjustRect>();
    screen->AddComponent<AspectAdjustScaler>();
    // The step runs Start on both components, which is where the anchors and the match change.
    world.Step();
    EXPECT_NEAR(rect.anchorMin.x, c.min.x, 1e-5f) << c.width;
    EXPECT_NEAR(rect.anchorMin.y, c.min.y, 1e-5f) << c.width;
    EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-5f) << c.width;
    EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-5f) << c.width;
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.width;
  }
}

TEST(AspectAdjusters, bottom_alignment_and_do_not_adjust) {
  engine::TestWorld world;
  engine::Screen::SetSize(1080, 2400);
  auto a = engine::GameObject::Create("Bottom");
  auto& rect = engine::RectOf(*a);
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  // Set before the step, because Start reads the flag once.
  a->AddComponent<AspectAdjustRect>()->AlignBottom = true;
  auto b = engine::GameObject::Create("Fixed");
  auto& fixed = engine::RectOf(*b);
  // An uneven anchor that an adjustment on this tall screen would move to 0.1, so its survival
  // shows that Start returned early.
  fixed.anchorMin = {0.2f, 0.2f};
  b->AddComponent<AspectAdjustRect>()->DoNotAdjust = true;
  world.Step();
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 0.f);
  // The top still comes down by a = 0.1, as on a centred band.
  EXPECT_NEAR(rect.anchorMax.y, 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(fixed.anchorMin.y, 0.2f);
}

TEST(DragThreshold, scales_with_the_dpi_and_keeps_one_instance) {
  // 420 * 0.12 is 50.4, and the fraction is dropped.
  EXPECT_EQ(EventSystemPixelThresholdFromDpi::ThresholdFor(420.f), 50);
  EXPECT_EQ(EventSystemPixelThresholdFromDpi::ThresholdFor(0.f), 28);
  engine::TestWorld world;
  engine::Screen::SetDpi(420.f);
  auto es = engine::GameObject::Create("EventSystem");
  auto system = es->AddComponent<engine::EventSystem>();
  auto holder = engine::GameObject::Create("Threshold");
  // Kept inactive while the component is added, so that Awake runs only after eventSystem is
  // assigned.
  holder->SetActive(false);
  holder->AddComponent<EventSystemPixelThresholdFromDpi>()->eventSystem = system;
  holder->SetActive(true);
  EXPECT_EQ(system->pixelDragThreshold, 50);
  auto second = engine::GameObject::Create("Second");
  // Wakes at once on an active object, finds the first instance and destroys its own object, so
  // the reference tests false below.
  second->AddComponent<EventSystemPixelThresholdFromDpi>();
  EXPECT_FALSE(second);
  EXPECT_TRUE(holder);
}

struct Blur : ::testing::Test {
  // Declared first, so the world exists before the objects below are created and outlives them.
  engine::TestWorld world;
  engine::Ref<engine::GameObject> cameraObject = engine::GameObject::Create("UiCamera");
  engine::Ref<engine::GameObject> canvasObject = engine::GameObject::Create("Canvas");
  engine::Ref<engine::GameObject> background = engine::GameObject::Create("Blurred");
  engine::Ref<BluredRawImage> blurred;
  Blur() {
    engine::Screen::SetSize(200, 400);
    auto camera = cameraObject->AddComponent<engine::Camera>();
    engine::RectOf(*canvasObject);
    auto canvas = canvasObject->AddComponent<engine::Canvas>();
    // Blur returns early without a render camera, so the canvas is given one.
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    background->SetParent(canvasObject.Get(), false);
    engine::RectOf(*background);
    background->AddComponent<engine::RawImage>();
    blurred = background->AddComponent<BluredRawImage>();
    // Init finds only the raw image; the canvas has to be assigned by hand.
    blurred->canvas = canvas;
    blurred->Init();
  }
};

TEST_F(Blur, headless_without_a_capture_shows_nothing) {
  EXPECT_FALSE(blurred->image->enabled());
  // No capture is installed in the world, so Blur returns before it touches the image.
  blurred->Blur(2.f);
  EXPECT_FALSE(blurred->image->texture);
  EXPECT_FALSE(blurred->image->enabled());
}

TEST_F(Blur, a_capture_is_taken_once_at_half_size_until_disposed) {
  // With a capture installed, Blur gets past the check that stops it in the headless case.
  world.runtime().Service<engine::ScreenCaptureService>().capture = std::make_shared<engine::SoftwareScreenCapture>();
  blurred->Blur(2.f);
  ASSERT_TRUE(blurred->image->texture);
  EXPECT_TRUE(blurred->image->enabled());
  // Half of the fixture's 200x400 screen.
  EXPECT_EQ(blurred->image->texture->width(), 100);
  EXPECT_EQ(blurred->image->texture->height(), 200);
  // Holding the first texture keeps it alive, so the comparison below cannot be fooled by a new
  // one at the same address.
  auto first = blurred->image->texture;
  blurred->Blur(2.f);
  EXPECT_EQ(blurred->image->texture, first);
  blurred->Dispose();
  EXPECT_FALSE(blurred->image->texture);
  EXPECT_FALSE(blurred->image->enabled());
}

TEST(BlurHelper, spreads_a_bright_line_over_its_neighbours) {
  engine::Texture source(9, 9, engine::Color32{0, 0, 0, 255});
  // A white row at y = 4 on black. The horizontal pass leaves such a row even, so only the
  // vertical one changes the values.
  for (int x = 0; x < 9; ++x) source.SetPixel(x, 4, engine::Color32{255, 255, 255, 255});
  engine::Texture target;
  BlurHelper::ApplyBlur(source, target, 1, 1.f, 0);
  EXPECT_EQ(target.width(), 9);
  // The centre keeps its own weight only: 0.324 * 255 is about 83.
  EXPECT_LT(target.GetPixel(4, 4).r, 255);
  // One row away the weight is 0.232, which gives about 59.
  EXPECT_GT(target.GetPixel(4, 3).r, 0);
  // Four rows away is out of reach, as a spread of 1 takes taps no further than three rows.
  EXPECT_EQ(target.GetPixel(4, 0).r, 0);
}

TEST(DissolveResolveAnimation, sets_level_every_frame_and_picks_the_noise_picture) {
  engine::TestWorld world;
  auto object = engine::GameObject::Create("Dissolving");
  auto dissolve = object->AddComponent<DissolveResolveAnimation>();
  dissolve->_dissolveTexture = std::make_shared<engine::Texture>(2, 2);
  dissolve->_resolveTexture = std::make_shared<engine::Texture>(4, 4);
  // Chosen before the first step, since Start picks the picture then.
  dissolve->_dissolve = true;
  world.Step();
  EXPECT_EQ(dissolve->noiseTexture(), dissolve->_dissolveTexture);
  // Changed after Start, so the level can only arrive through Update in the next step.
  dissolve->_dissolveResolveProgress = 0.75f;
  world.Step();
  EXPECT_FLOAT_EQ(dissolve->material->GetFloat("_Level"), 0.75f);
}

}  // namespace
