// The start-up's sign-in, stepped by the world's frames as in the game.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/test_world.h"
#include "engine/net_testing/test_servers.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/threading/loom3d.h"
#include "platform_client/authentication/vyx.h"
#include "platform_client/authentication/vyx_start_up.h"
#include "shell/services/vyx_service.h"
#include "tools/platform_server/platform_server.h"

namespace {

// Runs the start-up sign-in on world frames. Loom3D, VYX and VyxService are process-wide, so they
// are reset around each test to keep one sign-in from reaching the next.
class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    Loom3D::ResetForTests();
    VYX::Dispose();
  }
  ~StartUpTest() override {
    // The platform object is dropped before the VYX objects, and both go while the world and data
    // folder still exist.
    VyxService::SetPlatform(nullptr);
    VYX::Dispose();
    Loom3D::ResetForTests();
  }
  // Steps frames until the handle stops running or 15 real seconds pass. On a time-out IsDone is
  // false, so callers have to assert the result.
  bool StepUntilDone(const std::shared_ptr<engine::RoutineHandle>& handle) {
    auto start = std::chrono::steady_clock::now();
    while (handle->IsRunning() && engine::testing::SecondsSince(start) < 15) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Step(0.02);
    }
    return handle->IsDone();
  }
  // Looks for a part of the text, and only among messages of type Log, so a warning or error would
  // not count.
  bool Logged(const std::string& text) const {
    for (const auto& m : world.log().Messages(engine::LogType::Log))
      if (m.find(text) != std::string::npos) return true;
    return false;
  }

  engine::TempDataRoot root;
  // Mutable so that the const Logged can call world.log().
  mutable engine::TestWorld world;
};

TEST_F(StartUpTest, SignsInWithTheServerRunning) {
  platform_testing::PlatformServer server;
  auto handle = BeginVyxSignIn(server.options().gameId, VyxHosts{server.Host(), server.Host(), "http"});
  ASSERT_TRUE(StepUntilDone(handle));
  EXPECT_FALSE(handle->IsFaulted());
  ASSERT_NE(VyxService::Platform(), nullptr);
  EXPECT_TRUE(VyxService::Platform()->IsSignedIn());
  EXPECT_EQ(VyxService::Platform()->Authentication().user_id, server.options().credentials.userId);
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_TRUE(Logged("VYX authentication succeeded with user id: " + server.options().credentials.userId));
}

TEST_F(StartUpTest, WithNoServerTheSignInEndsAndIsLogged) {
  const std::string host = "127.0.0.1:" + std::to_string(engine::testing::ClosedPort());
  auto handle = BeginVyxSignIn("test-game-id", VyxHosts{host, host, "http"});
  EXPECT_TRUE(handle->IsRunning());  // nothing waited on it
  ASSERT_TRUE(StepUntilDone(handle));
  // The platform is set even after a failed sign-in; it just does not report a signed-in user.
  EXPECT_FALSE(VyxService::Platform()->IsSignedIn());
  EXPECT_TRUE(Logged("VYX authentication failed"));
}

}  // namespace
