#pragma once
// The game's start-up from its first scene on a fresh data root and world, with no network:
// the service platform hosts point at a closed port, the start-up's scenes are registered,
// and what the launcher leaves process-wide (platform, error overlay, analytics and error
// clients) is reset afterwards. With `Analytics::ToCollector` the launcher's analytics client
// sends to a loopback collector, trusted through an authority file in the data root.
//   struct MyTest : ::testing::Test, StartUpFixture {};
//   ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/test_world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/temp_data_root.h"
#include "tools/collector/collector.h"

// Sets an environment variable for its lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// The loopback collector and the variables that point the launcher's analytics client at it.
struct AnalyticsCollector {
  explicit AnalyticsCollector(const std::string& dataRoot);
  tools::Collector collector;
  std::string authorityFile;
  ScopedVariable host;
  ScopedVariable authority;
};

// What a launch needs in the current world before its first scene loads, and what it leaves
// process-wide to reset afterwards (StartUpFixture does both; a test that launches twice
// calls them around each world).
void PrepareLaunch();
void EndLaunch();

struct StartUpFixture {
  enum class Analytics { Offline, ToCollector };

  explicit StartUpFixture(Analytics mode = Analytics::Offline);
  ~StartUpFixture();
  StartUpFixture(const StartUpFixture&) = delete;
  StartUpFixture& operator=(const StartUpFixture&) = delete;

  // The collector the analytics client sends to (`Analytics::ToCollector` only).
  tools::Collector& collector() { return analytics->collector; }
  const tools::Collector& collector() const { return analytics->collector; }

  // Frames until `done`, for at most `seconds` of real time, with `pause` after each frame
  // so that the real-time work beside the frames (the collector's answers) gets on.
  bool StepUntilInRealTime(const std::function<bool()>& done, double seconds, std::chrono::microseconds pause);

  // In this order: the collector's variables are set before the world starts, and the world
  // ends before the collector does.
  engine::TempDataRoot dataRoot;
  std::unique_ptr<AnalyticsCollector> analytics;
  engine::TestWorld world;
  engine::ScopedReachabilitySource offline{
      std::make_shared<engine::FakeReachabilitySource>(engine::NetworkReachability::NotReachable)};
};
