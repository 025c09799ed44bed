/*
 * Checks that the cheats stay out of the game: no switch can be turned on, a cheat-only node hides
 * itself, and the bound robot stays idle on a running board.
 */
#include <gtest/gtest.h>

#include "engine/runtime/enum_table.h"
#include "round/cheats/bind_cheat_features.h"
#include "round/cheats/cheat_mode_only_object.h"
#include "round/cheats/cheating.h"
#include "round/gems/testing/round_board.h"

namespace {

TEST(CheatingTest, every_cheat_is_off_and_stays_off) {
  for (Cheating::Cheat cheat : engine::EnumValues<Cheating::Cheat>()) {
    Cheating::Set(cheat, true);
    Cheating::Switch(cheat);
    EXPECT_FALSE(Cheating::IsEnabled(cheat)) << engine::EnumToString(cheat);
  }
}

TEST(CheatingTest, a_cheat_only_node_is_hidden_from_its_first_frame) {
  engine::TestWorld world;
  auto node = engine::GameObject::Create("Cheat panel");
  node->AddComponent<CheatModeOnlyObject>();
  EXPECT_FALSE(node->activeSelf());
  world.Step();
  EXPECT_FALSE(node->activeSelf());
}

struct Robot : RoundBoard {
  void SetUp() override {
    RoundBoard::SetUp();
    // Bound before a test calls Start, so the board is built with this robot.
    BindCheatFeatures();
  }
};

TEST_F(Robot, the_wired_robot_is_called_every_frame_and_on_every_settle_but_never_taps) {
  Start({"1112", "3345", "2223", "4545"});
  // The unchecked cast relies on the binding made in SetUp.
  auto& robot = static_cast<IOSLikeQuillowmereAgentFeature&>(*Injector::Get<IOSLikeQuillowmereAgent>());
  EXPECT_FALSE(robot.HasDelay());
  for (int i = 0; i < 120; ++i) {
    // Settling would start the robot and the frame would advance it, so each pass gives it both
    // chances to act.
    events->EntitiesSettled();
    Frame();
    EXPECT_TRUE(TouchInput::touches.empty());
  }
  EXPECT_FALSE(robot.IsRunning());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1112", "3345", "2223", "4545"}));  // nothing was ever tapped
}

}  // namespace
