// The A/B overlay: the positional string of the chosen groups, and a whole run against the
// loopback platform that picks groups by tapping, with a picture of the panel, and the
// chosen string forced on the next fetches.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input_injector.h"
#include "engine/render/png_codec.h"
#include "engine/render/renderer.h"
#include "platform_client/config/ab_test_chooser.h"
#include "platform_client/config/tests/config_rig.h"

namespace {

AbTest MakeTest(std::string name, int position, std::vector<std::string> keys) {
  AbTest test{std::move(name), position, {}};
  for (auto& key : keys) test.groups.push_back({"group " + key, key});
  test.groups.push_back(AbTestChooser::REFERENCE_GROUP());
  return test;
}

TEST(AbTestString, ChosenKeysSitAtTheirTestsPositionsAndEverythingElseIsADash) {
  AbTestConfig config{{MakeTest("gems", 0, {"a", "b"}), MakeTest("board", 2, {"a", "b"}), MakeTest("shop", 4, {"x"})}};
  EXPECT_EQ(AbTestChooser::BuildAbString(config, {1, 0, 1}), "b-a--");  // the shop test left on its reference
  EXPECT_EQ(AbTestChooser::BuildAbString(config, {2, 2, 0}), "----x");
  EXPECT_EQ(AbTestChooser::BuildAbString(AbTestConfig{}, {}), "");
  // Positions the string cannot hold are left out rather than sizing it.
  AbTestConfig odd{{MakeTest("far", 1 << 30, {"z"}), MakeTest("negative", -3, {"z"}), MakeTest("near", 1, {"q"})}};
  EXPECT_EQ(AbTestChooser::BuildAbString(odd, {0, 0, 0}), "-q");
}

class AbTestChooserTest : public ::testing::Test, public ConfigRig {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(720, 1280);
    SignIn();
    server.Endpoints().SetAbConfig(R"({"ab_tests":[)"
                                   R"({"name":"new gems","position":0,"groups":[{"name":"old","key":"a"},{"name":"new","key":"b"}]},)"
                                   R"({"name":"board size","position":2,"groups":[{"name":"7x8","key":"a"},{"name":"8x9","key":"b"}]}]})");
  }
  // Screen points are from the bottom-left; the panel's rectangles from the top-left.
  engine::Vector2 At(const engine::Rect& panel, float x, int row) const {
    return {panel.x + x, 1280.f - (panel.y + AbTestChooser::RowHeight * static_cast<float>(row) + 15.f)};
  }
  // Steps the routine until the panel shows.
  engine::Ref<AbTestChooser> OpenPanel(const AbStringRoutine& routine) {
    for (int frame = 0; frame < 4000; ++frame) {
      EXPECT_TRUE(routine->MoveNext());
      auto node = engine::GameObject::Find(AbTestChooser::NODE_NAME);
      if (node && node->activeSelf()) return node->GetComponent<AbTestChooser>();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      world.Step(0.01);
    }
    ADD_FAILURE() << "the panel never showed";
    return {};
  }

  engine::InputInjector input{world.stepper()};
};

TEST_F(AbTestChooserTest, TappingPicksGroupsAndOkForcesTheirStringOnTheNextFetches) {
  auto service = Service();
  auto routine = AbTestChooser::Show(*service);
  auto chooser = OpenPanel(routine);
  ASSERT_TRUE(chooser);
  // Centred: 400 wide, 30 per test plus 30 high.
  EXPECT_EQ(chooser->Panel(), engine::Rect(160, 595, 400, 90));
  ASSERT_EQ(chooser->Config().ab_tests.size(), 2u);
  EXPECT_EQ(chooser->Config().ab_tests[1].groups.back().key, "-");
  EXPECT_EQ(chooser->Choices(), (std::vector<std::size_t>{0, 0}));

  input.Tap(At(chooser->Panel(), 300, 0));  // new gems: old → new
  input.Tap(At(chooser->Panel(), 300, 1));  // board size: 7x8 → 8x9
  input.Tap(At(chooser->Panel(), 300, 1));  // → reference
  EXPECT_EQ(chooser->Choices(), (std::vector<std::size_t>{1, 2}));
  world.Step();
  engine::Renderer renderer;
  renderer.Render();
  const auto& frame = renderer.frame();
  EXPECT_GT(frame.GetPixel(170, 600).r + 0, 10);  // the panel over the black screen
  const auto picture = std::filesystem::temp_directory_path() / "ab_test_chooser.png";
  engine::PngCodec::Write(frame, picture);
  if (const char* extra = std::getenv("GAME_AB_OVERLAY_SHOT")) engine::PngCodec::Write(frame, extra);

  input.Tap(At(chooser->Panel(), 100, 2));  // Ok
  auto out = Drive(routine);
  ASSERT_TRUE(out.result) << engine::ExceptionMessage(out.error);
  ASSERT_TRUE(*out.result);
  EXPECT_EQ(**out.result, "b--");
  world.Step();
  EXPECT_FALSE(engine::GameObject::Find(AbTestChooser::NODE_NAME));

  service->ForceAbTests(**out.result);
  service->GetLatestJson();
  Drive(service->FetchAuthenticated(10));
  EXPECT_EQ(server.Requests().back().body, R"({"tracking_id":"tracking-7","version":"1.2","ab_string":"b--"})");
  Drive(service->Fetch(10));
  EXPECT_EQ(server.Requests().back().target, "/config/v2/patched/test-game-id/1.2/tracking-7?ab_string=b--");
}

TEST_F(AbTestChooserTest, UseDefaultEndsWithNoString) {
  auto service = Service();
  auto routine = AbTestChooser::Show(*service);
  auto chooser = OpenPanel(routine);
  ASSERT_TRUE(chooser);
  input.Tap(At(chooser->Panel(), 300, 2));  // Use Default
  auto out = Drive(routine);
  ASSERT_TRUE(out.result);
  EXPECT_EQ(*out.result, std::nullopt);
}

}  // namespace
