/*
 * Proves that events queued on disk survive a SIGKILL and are delivered once by the next run. The
 * test starts its own binary again as a child, which writes its queue into the rig's data folder
 * while the collector lets its first request hang. The parent kills it there, lets the collector
 * answer again and starts its own client on the same folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tracking_rig.h"

extern char** environ;

using namespace Zintu::Services::Tracking;
using tracking_testing::TrackingRig;

namespace {

constexpr const char* ChildEndpoint = "GAME_TRACKING_CHILD_ENDPOINT";
constexpr const char* ChildAuthority = "GAME_TRACKING_CHILD_CA";

// Runs only inside the child process the kill test starts: tracks five events and keeps
// stepping frames (its first delivery hangs at the collector) until it is killed.
TEST(TrackingChild, TracksEventsUntilKilled) {
  const char* endpoint = std::getenv(ChildEndpoint);
  if (!endpoint) GTEST_SKIP() << "the kill test's child process";
  engine::TestWorld world;
  auto http = std::make_shared<engine::HttpClient>();
  http->AddTrustedCertificatesFile(std::getenv(ChildAuthority));
  Tracking::SetHttpClient(http);
  Tracking::Init(endpoint);
  for (int i = 0; i < 5; ++i) Tracking::Track("k" + std::to_string(i));
  for (int frame = 0; frame < 60 * 60; ++frame) {  // bounded: a minute at most
    world.Step();
    http->Wait(0.016);
  }
  _exit(3);
}

TEST(TrackingKill, EventsQueuedByAKilledRunAreAllDeliveredOnceAtTheNextStart) {
  TrackingRig rig(false);
  rig.collector.SetDefault({.hang = true});
  const std::string authority = rig.root.Path() + "/collector-ca.pem";
  std::ofstream(authority) << rig.collector.AuthorityPem();

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(ChildEndpoint) + "=" + rig.collector.Endpoint());
  env.push_back(std::string(ChildAuthority) + "=" + authority);
  env.push_back("GAME_DATA_ROOT=" + rig.root.Path());
  // The pointers are taken once env is complete, since a growing vector moves its strings.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The filter selects the child suite alone, so the child can't start another child.
  std::string self = "/proc/self/exe", filter = "--gtest_filter=TrackingChild.*";
  char* argv[] = {self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &quiet, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0);

  // The child is in the middle of its pass once its first delivery reached the collector.
  const bool midPass = rig.Pump([&] { return rig.collector.RequestCount() >= 1; }, 30);
  // Kill and waitpid come before the assertion, so that a failed wait doesn't leave the child
  // running.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(midPass);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(rig.collector.Targets()[0].rfind("/qmua/w/k0/?", 0), 0u);

  rig.collector.SetDefault({});
  rig.collector.ReleaseHangs();
  // The child's unanswered k0 request has to go, or k0 would be counted twice below.
  rig.collector.ClearRequests();
  rig.Init();
  Tracking::Track("after");
  // Five events from the child plus "after" make six; no rows left means they were also removed
  // from the queue.
  ASSERT_TRUE(rig.Pump([&] { return rig.Calls().size() >= 6 && TrackingRig::QueuedRows() == 0; }, 20));
  EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"k0", "k1", "k2", "k3", "k4", "after"}));
}

}  // namespace
