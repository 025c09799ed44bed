/*
 * Checks the camera's conversions between world, screen and viewport points, and how the main
 * camera is chosen. The fixture sets the screen size and builds one tagged camera away from the
 * origin, so a conversion that ignores the camera's position fails. Each test then changes its
 * size, enabled state or rivals as needed.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine::Screen::SetSize(720, 1280);
    auto go = engine::GameObject::Create("Main Camera");
    go->SetTag(Camera::kMainCameraTag);
    go->transform().localPosition = {3.f, -2.f, -10.f};
    camera = go->AddComponent<Camera>();
    // The size is half the visible height: 1280 / (2 * 6.4) = 100.
    camera->orthographicSize = 6.4f;  // 100 pixels per unit on a 1280-pixel-high screen
  }
  engine::TestWorld world;
  engine::Ref<Camera> camera;
};

TEST_F(CameraTest, screen_and_world_points_correspond) {
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 100.f);
  EXPECT_FLOAT_EQ(camera->aspect(), 720.f / 1280.f);
  // The camera's position is the centre of the screen; (0, 0) its bottom-left corner.
  ExpectNear(camera->WorldToScreenPoint({3.f, -2.f, 0.f}), {360.f, 640.f, 10.f});
  // A screen point's z is its distance in front of the camera, so 10 from z = -10 lands on z = 0.
  // Half the screen is 360 / 100 = 3.6 units wide and 640 / 100 = 6.4 high.
  ExpectNear(camera->ScreenToWorldPoint({0.f, 0.f, 10.f}), {3.f - 3.6f, -2.f - 6.4f, 0.f});
  ExpectNear(camera->ScreenToWorldPoint({720.f, 1280.f, 10.f}), {3.f + 3.6f, -2.f + 6.4f, 0.f});
  ExpectNear(camera->WorldToViewportPoint({3.f + 3.6f, -2.f, 0.f}), {1.f, 0.5f, 10.f});
  ExpectNear(camera->ViewportToWorldPoint({0.f, 1.f, 10.f}), {3.f - 3.6f, -2.f + 6.4f, 0.f});
}

TEST_F(CameraTest, screen_world_round_trip) {
  // Some of these points lie far outside the screen, so the conversions must not clamp.
  const Vector3 worldPoints[] = {{0.f, 0.f, 0.f}, {3.f, -2.f, 5.f}, {-17.25f, 40.5f, -1.f}, {1e3f, -1e3f, 0.f}};
  for (const Vector3& p : worldPoints) ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
  const Vector3 screenPoints[] = {{0.f, 0.f, 10.f}, {719.5f, 1279.5f, 1.f}, {123.f, 456.f, 0.f}, {-50.f, 2000.f, 3.f}};
  for (const Vector3& s : screenPoints) ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s);

  // Now 1080 / (2 * 2.5) = 216 pixels make a unit; the same points must still return after both
  // settings change on a live camera.
  camera->orthographicSize = 2.5f;
  engine::Screen::SetSize(1920, 1080);
  for (const Vector3& p : worldPoints) ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
}

TEST_F(CameraTest, unusable_size_gives_finite_points) {
  camera->orthographicSize = 0.f;
  const Vector3 s = camera->WorldToScreenPoint({1.f, 1.f, 0.f});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  // With no visible height, a screen point falls on the camera's own x and y; only the depth still
  // counts, -10 + 10 = 0.
  ExpectNear(camera->ScreenToWorldPoint({10.f, 10.f, 10.f}), {3.f, -2.f, 0.f});
  EXPECT_EQ(camera->pixelsPerUnit(), 0.f);
}

TEST_F(CameraTest, main_is_the_first_live_camera_tagged_main) {
  auto untagged = engine::GameObject::Create("Board Camera")->AddComponent<Camera>();
  auto second = engine::GameObject::Create("Second Main");
  second->SetTag(Camera::kMainCameraTag);
  auto secondCamera = second->AddComponent<Camera>();

  EXPECT_EQ(Camera::main(), camera);
  // A camera drops out both when its component is disabled and when its object is made inactive;
  // the test uses one way for each tagged camera.
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), secondCamera);
  second->SetActive(false);
  EXPECT_FALSE(Camera::main());
  // With both tagged cameras out, main finds nothing while MainOrAny falls back to the untagged
  // one.
  EXPECT_EQ(Camera::MainOrAny(), untagged);
  untagged->gameObject().SetActive(false);
  EXPECT_FALSE(Camera::MainOrAny());
}

}  // namespace
