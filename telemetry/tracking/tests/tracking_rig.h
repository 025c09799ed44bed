#pragma once
// Test helper: the analytics client against the loopback collector, on a fresh data root,
// a manual frame stepper, fixed device facts and a fixed UTC clock (it moves with the
// stepped frames). Pump() steps frames while the HTTP requests run in real time.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "engine/core/clock.h"
#include "engine/platform/data_folders.h"
#include "engine/core/test_world.h"
#include "engine/net/http_client.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/device/bundle.h"
#include "foundation/device/device_id.h"
#include "sdk/tracking_plugins/tracking_plugins.h"
#include "telemetry/tracking/tracking.h"
#include "tools/collector/collector.h"

namespace tracking_testing {

inline engine::DeviceFacts FixedFacts() {
  engine::DeviceFacts facts;
  facts.screenWidth = 1080;
  facts.screenHeight = 1920;
  facts.dpi = 420.5f;
  facts.systemLanguage = "Japanese";
  facts.model = "Pixel Test";
  facts.deviceCode = "testdev";
  facts.brand = "TestBrand";
  facts.operatingSystem = "Android OS 8.1.0 / API-27";
  facts.processorType = "ARM64";
  facts.systemMemoryMegabytes = 3800;
  facts.machineId = "0123456789abcdef";
  facts.appVersionName = "2.5.1";
  facts.appVersionCode = 251;
  return facts;
}

// 2026-01-02 03:04:05 UTC.
inline engine::SystemTime FixedNow() { return engine::SystemTime(std::chrono::seconds(1767323045)); }

class TrackingRig {
 public:
  explicit TrackingRig(bool init = true, engine::DeviceFacts facts = FixedFacts()) : facts_(std::move(facts)) {
    DeviceId::ResetForTests();
    Bundle::ResetForTests();
    sdk::AndroidAdIdPlugin::Reset();
    sdk::AppLinkData::set__appLinkData("");
    sdk::InstallReferrerReceiver::SetReferrerString(std::nullopt);
    engine::Clock::SetUtcNow(FixedNow());
    http->AddTrustedCertificates(collector.AuthorityPem());
    if (init) Init();
  }
  ~TrackingRig() {
    Zintu::Services::Tracking::Tracking::ResetForTests();
    engine::Clock::UseSystemClock();
    DeviceId::ResetForTests();
    Bundle::ResetForTests();
  }

  void Init(const std::string& endpoint = {}) {
    namespace T = Zintu::Services::Tracking;
    T::Tracking::SetHttpClient(http);
    T::Tracking::SetRequestTimeouts({.connectSeconds = 1, .totalSeconds = 2});
    T::Tracking::Init(endpoint.empty() ? collector.Endpoint() : endpoint);
  }

  // Steps frames (1/60 s each) until the condition holds; false after the wall-clock limit.
  bool Pump(const std::function<bool()>& done, double limitSeconds = 10) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limitSeconds)) return false;
      world.Step();
      http->Wait(0.002);
    }
    return true;
  }
  bool PumpRequests(std::size_t count, double limitSeconds = 10) {
    return Pump([&] { return collector.AnsweredCount() >= count; }, limitSeconds);
  }
  // Rows in the analytics queue file (delivered rows are deleted a frame after the answer).
  static int QueuedRows() {
    const std::string path = engine::DataFolders::ApplicationDataPath() + "/trk_queue/requestQueueData/trackingRequests.sql";
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT COUNT(*) FROM PersistedData").getInt();
  }
  // Pumps until every queued event was delivered and removed.
  bool Settle(double limitSeconds = 10) { return Pump([] { return QueuedRows() == 0; }, limitSeconds); }
  // Steps simulated time without waiting for the network.
  void Advance(double seconds, double frame = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += frame) world.Step(frame);
  }

  // The call names of the collected requests in arrival order, without the client's own
  // life-cycle events ("awake", "pgr", "send", "device", "apa") unless asked.
  std::vector<std::string> Calls(bool withLifeCycle = false) const {
    std::vector<std::string> out;
    for (const auto& target : collector.Targets()) {
      auto query = target.find("/?");
      auto head = target.substr(0, query);
      std::string call = head.substr(head.rfind('/') + 1);
      if (!withLifeCycle && (call == "awake" || call == "pgr" || call == "send" || call == "device" || call == "apa"))
        continue;
      out.push_back(call);
    }
    return out;
  }
  // The value text (still encoded) of a key in a target, "<absent>" when missing.
  static std::string Param(const std::string& target, const std::string& key) {
    auto query = target.find('?');
    std::string rest = query == std::string::npos ? "" : target.substr(query + 1);
    std::size_t start = 0;
    while (start <= rest.size()) {
      auto amp = rest.find('&', start);
      std::string part = rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
      auto eq = part.find('=');
      if (part.substr(0, eq) == key) return eq == std::string::npos ? "" : part.substr(eq + 1);
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
    return "<absent>";
  }
  static std::vector<std::string> Keys(const std::string& target) {
    std::vector<std::string> keys;
    auto query = target.find('?');
    std::string rest = target.substr(query + 1);
    std::size_t start = 0;
    while (start < rest.size()) {
      auto amp = rest.find('&', start);
      std::string part = rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
      keys.push_back(part.substr(0, part.find('=')));
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
    return keys;
  }
  // The requests of one call name.
  std::vector<std::string> TargetsOf(const std::string& call) const {
    std::vector<std::string> out;
    for (const auto& target : collector.Targets())
      if (target.find("/" + call + "/?") != std::string::npos) out.push_back(target);
    return out;
  }

  engine::TempDataRoot root;
  engine::DeviceFacts facts_;
  engine::ScopedDeviceFacts scopedFacts{facts_};
  engine::TestWorld world;
  tools::Collector collector;
  std::shared_ptr<engine::HttpClient> http = std::make_shared<engine::HttpClient>();
};

}  // namespace tracking_testing
