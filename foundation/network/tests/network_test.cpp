/*
 * Drives the network helper and the change manager with a fake reachability source. The manager
 * tests set the source, step the test world past or just short of a poll, and look at what the
 * signal delivered. One frame is half a second, so a poll interval is 20 frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/test_world.h"
#include "engine/platform/network_reachability.h"
#include "foundation/network/network_helper.h"
#include "foundation/network/network_state_change_manager.h"
#include "foundation/signals/signal_recorder.h"

namespace {

using engine::NetworkReachability;
using OnlineState = NetworkStateChangeManager::OnlineState;

// Members are built in order: the source must exist before scoped installs it, and destruction
// runs the other way round.
struct ReachabilityTest : ::testing::Test {
  std::shared_ptr<engine::FakeReachabilitySource> source =
      std::make_shared<engine::FakeReachabilitySource>(NetworkReachability::NotReachable);
  engine::ScopedReachabilitySource scoped{source};
  engine::TestWorld world{0.5};
};

TEST_F(ReachabilityTest, the_helper_reads_the_current_reachability) {
  EXPECT_TRUE(NetworkHelper::IsOffline());
  EXPECT_FALSE(NetworkHelper::IsOnline());
  source->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(NetworkHelper::IsOnline());
  EXPECT_FALSE(NetworkHelper::IsWifiConnected());
  source->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(NetworkHelper::IsWifiConnected());
}

TEST_F(ReachabilityTest, changes_are_announced_at_the_next_ten_second_poll_and_only_changes) {
  NetworkStateChangeManager manager;
  manager.Initialize();
  // The recorder can attach only now, because Initialize replaces the signal; the first check has
  // already dispatched Offline to nobody.
  SignalRecorder heard(manager.OnNetworkReachabilityChange());

  // Offline from the start: the first poll had no listener, later ones see no change.
  world.StepFrames(60);
  EXPECT_TRUE(heard.Empty());

  source->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  world.StepFrames(19);  // 9.5 s: the next poll is not due yet
  EXPECT_TRUE(heard.Empty());
  // Together 21 frames make 10.5 s, enough to cross the next poll.
  world.StepFrames(2);
  ASSERT_EQ(heard.Count(), 1u);
  EXPECT_EQ(heard.Last<0>(), OnlineState::Online);

  // Carrier to Wi-Fi is still online.
  source->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  // A full interval, so a poll sees the new kind of connection and still maps it to Online.
  world.StepFrames(20);
  EXPECT_EQ(heard.Count(), 1u);

  source->Set(NetworkReachability::NotReachable);
  world.StepFrames(20);
  EXPECT_EQ(heard.Values<0>(), (std::vector<OnlineState>{OnlineState::Online, OnlineState::Offline}));
}

TEST_F(ReachabilityTest, initialize_makes_a_new_signal_without_the_old_listeners) {
  source->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  NetworkStateChangeManager manager;
  manager.Initialize();
  int heard = 0;
  manager.OnNetworkReachabilityChange().AddListener(Callback<OnlineState>([&](OnlineState) { ++heard; }));
  manager.Initialize();
  // The first listener went with the old signal, so the later change to offline leaves heard at 0.
  EXPECT_FALSE(manager.OnNetworkReachabilityChange().HasListener());
  source->Set(NetworkReachability::NotReachable);
  world.StepFrames(21);
  EXPECT_EQ(heard, 0);
}

TEST_F(ReachabilityTest, the_poll_ends_with_its_manager) {
  {
    // The inner scope destroys the manager while its routine is still waiting in the runner.
    NetworkStateChangeManager manager;
    manager.Initialize();
  }
  source->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  world.StepFrames(41);  // would touch the destroyed manager if the poll went on
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 0u);
}

}  // namespace
