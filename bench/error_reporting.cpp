// Error reporting figures: one engine error log from its capture to the report stored in
// the SQLite queue (stack addresses, their text on the stack-text thread from its cache,
// parse, updater-free handling, payload with breadcrumbs and the device map, marker touch,
// insert; no delivery pass); what the logging thread itself pays for it (the addresses and
// the hand-over); and one breadcrumb added on the main thread (the ring and the plug-in
// stand-in's call). Heap allocations per operation are reported beside the time.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/threading/loom3d.h"
#include "foundation/threading/main_thread_computation_queue.h"
#include "foundation/utilities/log.h"
#include "sdk/error_analytics_plugin/ea_facade.h"
#include "telemetry/error_reporting/ea_loom_web_request_reporter.h"
#include "telemetry/error_reporting/error_analytics.h"
#include "telemetry/error_reporting/handler.h"
#include "telemetry/error_reporting/stack_text_worker.h"

namespace {

namespace EA = Zintu::Services::ErrorAnalytics;

struct Quiet {
  Quiet() {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    Utilities::Log::SetMinSeverity(Utilities::SeverityId::Silent);
  }
};

// The real reporter's storing, with the delivery pass left out.
struct StoreOnly : EA::Internal::IReporter {
  std::shared_ptr<EA::Internal::EALoomWebRequestReporter> inner;
  engine::RoutinePtr ReportStart(const std::string& p, const EA::Information::Vyx& v, const EA::Information::App& a,
                                 const std::optional<std::string>& u) override {
    return inner->ReportStart(p, v, a, u);
  }
  engine::RoutinePtr ReportError(const std::string& p, const EA::Information::Vyx& v, const EA::Information::App& a,
                                 const std::optional<std::string>& u) override {
    return inner->ReportError(p, v, a, u);
  }
  engine::RoutinePtr DeliverReportsInBackground() override { return nullptr; }
};

struct NoSender : Zintu::Services::TrackingCore::Networking::ISender {
  engine::RoutinePtr Post(const std::string&, std::vector<std::uint8_t>, const std::map<std::string, std::string>*) override {
    return nullptr;
  }
};

struct Client {
  Quiet quiet;
  engine::TempDataRoot root;
  engine::Runtime world;
  std::shared_ptr<Zintu::Services::TrackingCore::IProducerStrategy> queue;

  Client() {
    EA::Internal::EALoomWebRequestReporter::SetHost("127.0.0.1:9");
    queue = EA::ErrorAnalytics::PersistentProducer(engine::DataFolders::TemporaryCachePath());
    auto reporter = std::make_shared<StoreOnly>();
    reporter->inner = std::make_shared<EA::Internal::EALoomWebRequestReporter>(std::make_shared<NoSender>(), queue);
    EA::ErrorAnalytics::Init(reporter, "game-id", {});
    // The game's form captures too; the reporter form leaves that off.
    EA::Internal::Handler::Init(false);
    for (int i = 0; i < 50; ++i) EA::ErrorAnalytics::AddBreadcrumb("091502" + std::to_string(i) + " [UI] Loaded: Shop");
  }
  ~Client() {
    EA::ErrorAnalytics::ResetForTests();
    Loom3D::ResetForTests();
    EA::Internal::EALoomWebRequestReporter::SetHost("");
  }
};

void BM_CapturedErrorLogToQueuedReport(benchmark::State& state) {
  Client client;
  SQLite::Database db(engine::DataFolders::TemporaryCachePath() + "/ea_cache_loom/errorDb.sql", SQLite::OPEN_READWRITE);
  long long allocations = 0;
  int stored = 0;
  for (auto _ : state) {
    const long long before = engine::AllocationCount();
    engine::Log::Error("Game.ShopError: the price of the item is missing");
    EA::StackTextWorker::WaitIdle();
    MainThreadComputationQueue::Drain();
    allocations += engine::AllocationCount() - before;
    // Below the queue's limit of 20, so that no report is dropped.
    if (++stored == 15) {
      state.PauseTiming();
      db.exec("DELETE FROM PersistedData");
      stored = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_report"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CapturedErrorLogToQueuedReport)->Unit(benchmark::kMicrosecond);

void BM_ErrorLogOnTheLoggingThread(benchmark::State& state) {
  Client client;
  SQLite::Database db(engine::DataFolders::TemporaryCachePath() + "/ea_cache_loom/errorDb.sql", SQLite::OPEN_READWRITE);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::Log::Error("Game.ShopError: the price of the item is missing");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Outside the figure: the rest of the report's way.
    EA::StackTextWorker::WaitIdle();
    MainThreadComputationQueue::Drain();
    db.exec("DELETE FROM PersistedData");
  }
}
BENCHMARK(BM_ErrorLogOnTheLoggingThread)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_AddBreadcrumb(benchmark::State& state) {
  Client client;
  const std::string text = "09150233 [UI] Loaded: ModalBackground";
  long long allocations = 0;
  int added = 0;
  for (auto _ : state) {
    const long long before = engine::AllocationCount();
    EA::ErrorAnalytics::AddBreadcrumb(text);
    allocations += engine::AllocationCount() - before;
    if (++added == 4096) {  // the stand-in keeps every call it saw
      state.PauseTiming();
      sdk::EAFacade::Reset();
      added = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_breadcrumb"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AddBreadcrumb);

}  // namespace
BENCHMARK_MAIN();
