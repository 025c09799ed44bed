#pragma once
// Test helper: the error-reporting client on a fresh data root against the loopback
// collector, with fixed device facts, a fixed UTC clock (moving with the stepped frames),
// a manual frame stepper and the plug-in stand-in's recording cleared.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/net/http_client.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/device/bundle.h"
#include "foundation/device/device_id.h"
#include "foundation/threading/loom3d.h"
#include "sdk/error_analytics_plugin/ea_facade.h"
#include "telemetry/error_reporting/ea_loom_web_request_reporter.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/error_reporting/stack_text_worker.h"
#include "tools/collector/collector.h"

namespace error_testing {

namespace EA = Zintu::Services::ErrorAnalytics;

inline engine::DeviceFacts FixedFacts() {
  engine::DeviceFacts facts;
  facts.screenWidth = 1080;
  facts.screenHeight = 1920;
  facts.dpi = 420.5f;
  facts.systemLanguage = "Japanese";
  facts.manufacturer = "TestMaker";
  facts.model = "Pixel Test";
  facts.deviceCode = "testdev";
  facts.apiLevel = 27;
  facts.operatingSystem = "Android OS 8.1.0 / API-27";
  facts.systemMemoryMegabytes = 3800;
  facts.machineId = "0123456789abcdef";
  return facts;
}

// 2026-01-02 03:04:05 UTC.
inline engine::SystemTime FixedNow() { return engine::SystemTime(std::chrono::seconds(1767323045)); }
inline constexpr long long FixedUnixSeconds = 1767323045;

inline EA::Information::App TestApp() { return {"2.5.1", "251", "org.gemrush.game"}; }

// Brings the client's process-wide state back between tests.
struct CleanProcess {
  CleanProcess() { Reset(); }
  ~CleanProcess() { Reset(); }
  static void Reset() {
    EA::ErrorAnalytics::ResetForTests();
    EA::Internal::EALoomWebRequestReporter::SetHost("");
    Loom3D::ResetForTests();
    DeviceId::ResetForTests();
    Bundle::ResetForTests();
    sdk::EAFacade::Reset();
  }
};

class ErrorRig {
 public:
  explicit ErrorRig(bool init = true) {
    engine::Clock::SetUtcNow(FixedNow());
    http->AddTrustedCertificates(collector.AuthorityPem());
    PointAt(collector.Endpoint(""));
    if (init) Init();
  }

  void PointAt(const std::string& host) { EA::Internal::EALoomWebRequestReporter::SetHost(host); }

  void Init(bool errorHandling = true, std::size_t capacity = 50,
            Zintu::Services::TrackingCore::Networking::RequestTimeouts timeouts = {.connectSeconds = 1, .totalSeconds = 2}) {
    EA::ErrorAnalytics::SetHttpClient(http);
    EA::ErrorAnalytics::SetRequestTimeouts(timeouts);
    EA::ErrorAnalytics::Init("game-id", TestApp(), capacity, errorHandling, {}, false);
  }

  bool Pump(const std::function<bool()>& done, double limitSeconds = 10) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limitSeconds)) return false;
      world.Step();
      http->Wait(0.002);
    }
    return true;
  }
  // Until every capture made so far has had its stack read and has been handled (and its
  // report stored) on this, the main, thread.
  void Settle() {
    EA::StackTextWorker::WaitIdle();
    world.Step();
  }
  // Until the collector has answered `count` requests and the queue let go of them.
  bool PumpAnswered(std::size_t count, double limitSeconds = 10) {
    return Pump([&] { return collector.AnsweredCount() >= count && QueuedRows() == 0; }, limitSeconds);
  }

  static std::string QueuePath() {
    return engine::DataFolders::TemporaryCachePath() + "/ea_cache_loom/errorDb.sql";
  }
  static int QueuedRows() {
    SQLite::Database db(QueuePath(), SQLite::OPEN_READWRITE);
    return db.execAndGet("SELECT COUNT(*) FROM PersistedData").getInt();
  }
  static std::vector<std::string> QueuedData() {
    SQLite::Database db(QueuePath(), SQLite::OPEN_READWRITE);
    SQLite::Statement query(db, "SELECT Data FROM PersistedData ORDER BY Id");
    std::vector<std::string> rows;
    while (query.executeStep()) rows.push_back(query.getColumn(0).getString());
    return rows;
  }

  // The bodies posted to a path ("/api/start", "/api/error"), in arrival order.
  std::vector<std::string> Bodies(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& request : collector.Requests())
      if (request.target == path) out.push_back(request.body);
    return out;
  }

  CleanProcess clean;
  engine::TempDataRoot root;
  engine::ScopedDeviceFacts facts{FixedFacts()};
  engine::TestWorld world;
  tools::Collector collector;
  std::shared_ptr<engine::HttpClient> http = std::make_shared<engine::HttpClient>();

  ~ErrorRig() {
    CleanProcess::Reset();
    engine::Clock::UseSystemClock();
  }
};

// Whether `text` contains `part`.
inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace error_testing
