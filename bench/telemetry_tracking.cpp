// Analytics client figures: one Track (providers, address, one insert into the SQLite
// queue; the send pass it returns is not run), a send pass of 100 events against a
// loopback HTTPS collector, and the heap allocations of a frame in which the client is
// running but tracks nothing.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "bench/growth.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/net/http_client.h"
#include "engine/net_testing/test_certificates.h"
#include "engine/net_testing/test_servers.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/routines/flatten_move_next.h"
#include "foundation/utilities/log.h"
#include "telemetry/tracking/request_queue.h"
#include "telemetry/tracking/sender.h"
#include "telemetry/tracking/tracker.h"
#include "telemetry/tracking/tracking.h"
#include "telemetry/tracking/tracking_client.h"
#include "telemetry/tracking/tracking_consumer.h"
#include "telemetry/tracking_core/guid_text.h"
#include "telemetry/tracking_core/persistent_sqlite_string_producer.h"

namespace {

namespace T = Zintu::Services::Tracking;

struct Quiet {
  Quiet() {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    Utilities::Log::SetMinSeverity(Utilities::SeverityId::Silent);
  }
};

// A TLS collector on the loopback that answers every GET with 200, closing each connection
// after one answer or keeping it for the next requests, as a real collector does.
struct LoopbackCollector {
  engine::testing::TestCertificate authority = engine::testing::MakeAuthority("Bench Authority");
  engine::testing::TestCertificate leaf =
      engine::testing::MakeServerCertificate(&authority, "127.0.0.1", "IP:127.0.0.1");
  std::unique_ptr<engine::testing::TestServer> server;
  explicit LoopbackCollector(bool keepAlive) {
    auto tls = std::make_unique<httplib::SSLServer>(leaf.certificate.get(), leaf.key.get());
    tls->Get(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server = std::make_unique<engine::testing::TestServer>(std::move(tls), true, keepAlive ? 1000 : 1);
  }
  std::string Endpoint() const { return "127.0.0.1:" + std::to_string(server->port()) + "/qmua/w"; }
};

// A consumer that delivers at once.
struct Delivering : Zintu::Services::TrackingCore::IConsumer {
  engine::RoutinePtr Consume(const std::string&) override {
    return []() -> engine::Coroutine { co_yield true; }().Share();
  }
};

void DriveToEnd(engine::RoutinePtr routine) {
  RoutineStack stack;
  while (routine && Coroutines::FlattenMoveNext(stack, routine)) {
  }
}

// The queue's hot path: one insert, then one claim (select, guarded update, re-read) and
// the delete of the delivered row.
void BM_QueueEnqueueAndClaim(benchmark::State& state) {
  Quiet quiet;
  engine::TempDataRoot root;
  Zintu::Services::TrackingCore::PersistentSqliteStringProducer queue(root.Path() + "/queue.sql", 1024);
  Delivering consumer;
  const std::string url(300, 'u');
  for (auto _ : state) {
    queue.Produce(url);
    DriveToEnd(queue.Consume(consumer));
  }
  if (queue.AvailableCount() != 0) state.SkipWithError("rows left");
}
BENCHMARK(BM_QueueEnqueueAndClaim)->Unit(benchmark::kMicrosecond);

// The same work on raw SQLite with the queue's pragmas and statements, prepared once.
struct RawQueue {
  explicit RawQueue(const std::string& path) : db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    db.exec("CREATE TABLE IF NOT EXISTS PersistedData (Id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Data "
            "VARCHAR(1024), ModificationToken VARCHAR(32), IsConsumed INTEGER)");
    insert = std::make_unique<SQLite::Statement>(
        db, "INSERT INTO PersistedData (Data, ModificationToken, IsConsumed) VALUES (?, ?, 0)");
    first = std::make_unique<SQLite::Statement>(
        db, "SELECT Id, Data, ModificationToken, IsConsumed FROM PersistedData WHERE IsConsumed = 0 ORDER BY Id ASC LIMIT 1");
    claim = std::make_unique<SQLite::Statement>(
        db, "UPDATE PersistedData SET IsConsumed = 1, ModificationToken = ? WHERE Id = ? AND IsConsumed = 0");
    byId = std::make_unique<SQLite::Statement>(
        db, "SELECT Id, Data, ModificationToken, IsConsumed FROM PersistedData WHERE Id = ?");
    remove = std::make_unique<SQLite::Statement>(db, "DELETE FROM PersistedData WHERE Id = ?");
  }
  void Insert(const std::string& data) {
    insert->reset();
    insert->bindNoCopy(1, data);
    insert->bind(2, Zintu::Services::TrackingCore::NewGuidText());
    insert->exec();
  }
  bool DeliverOldest() {
    // Each read is reset once its row is read, as the queue does: no statement keeps a read
    // transaction open across the next one.
    first->reset();
    if (!first->executeStep()) return false;
    const int id = first->getColumn(0).getInt();
    benchmark::DoNotOptimize(first->getColumn(1).getString());
    first->reset();
    claim->reset();
    claim->bind(1, Zintu::Services::TrackingCore::NewGuidText());
    claim->bind(2, id);
    claim->exec();
    byId->reset();
    byId->bind(1, id);
    if (byId->executeStep()) benchmark::DoNotOptimize(byId->getColumn(1).getString());
    byId->reset();
    remove->reset();
    remove->bind(1, id);
    remove->exec();
    return true;
  }
  SQLite::Database db;
  std::unique_ptr<SQLite::Statement> insert, first, claim, byId, remove;
};

// The request queue's insert (its free-row count against the cap of 500, then the insert)
// with 10 and 500 rows already queued, and a delivery pass over those rows, each beside
// raw SQLite doing the same statements. Goals: the insert costs the same at both sizes
// (within 20%) and both stay within 1.2x raw SQLite.
void BM_QueueGrowth(benchmark::State& state) {
  namespace TC = Zintu::Services::TrackingCore;
  Quiet quiet;
  const std::string url(300, 'u');
  const long sizes[] = {10, 500};
  double insert[2] = {}, rawInsert[2] = {}, pass[2] = {}, rawPass[2] = {};
  Delivering consumer;
  auto keepBest = [](double& best, double t) { best = best > 0.0 ? std::min(best, t) : t; };
  for (auto _ : state) {
    // The best of three rounds: disk and other work on a shared machine vary a lot.
    for (int round = 0; round < 6; ++round) {
      const int k = round % 2;
      engine::TempDataRoot root;
      auto queue = std::make_shared<T::RequestQueue>(
          root.Path(), std::make_shared<TC::PersistentSqliteStringProducer>(root.Path() + "/queue.sql", 1024));
      RawQueue raw(root.Path() + "/raw.sql");
      for (long i = 0; i < sizes[k] - 1; ++i) queue->Produce(url), raw.Insert(url);
      // One insert and the delivery of the oldest row keep the size where it is.
      keepBest(insert[k], bench::MicrosecondsPerCall([&] {
        DriveToEnd(queue->Produce(url));
        DriveToEnd(queue->Consume(consumer));
      }, 50));
      keepBest(rawInsert[k], bench::MicrosecondsPerCall([&] {
        raw.Insert(url);
        raw.DeliverOldest();
      }, 50));
      const auto started = std::chrono::steady_clock::now();
      DriveToEnd(queue->Map(consumer));
      keepBest(pass[k], std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
      const auto rawStarted = std::chrono::steady_clock::now();
      while (raw.DeliverOldest()) {
      }
      keepBest(rawPass[k], std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - rawStarted).count());
      if (queue->AvailableCount() != 0) state.SkipWithError("rows left");
    }
  }
  for (int k = 0; k < 2; ++k) {
    bench::Report(state, "insert_", sizes[k], insert[k], rawInsert[k]);
    bench::Report(state, "pass_", sizes[k], pass[k], rawPass[k]);
  }
  state.counters["insert_500_over_10"] = insert[1] / insert[0];
}
BENCHMARK(BM_QueueGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TrackOneEvent(benchmark::State& state) {
  Quiet quiet;
  engine::TempDataRoot root;
  engine::Runtime world;
  auto http = std::make_shared<engine::HttpClient>(nullptr);
  T::Tracking::SetHttpClient(http);
  T::Tracking::Init("127.0.0.1:9/qmua/w");
  auto& client = T::Tracking::client();
  auto* queue = T::Tracking::requestQueue();
  const std::string path = queue->DatabasePath();
  int sinceClear = 0;
  for (auto _ : state) {
    auto routine = client.tracker().Track(
        "spend", T::ParameterMap{{"itype", std::string("boost")}, {"itemid", std::string("mysticbomb")},
                                 {"qt", 1}, {"currency", std::string("gold")}, {"price", 9}});
    benchmark::DoNotOptimize(routine);
    if (++sinceClear == 400) {  // stay below the cap of 500 queued events
      state.PauseTiming();
      SQLite::Database db(path, SQLite::OPEN_READWRITE);
      db.exec("DELETE FROM PersistedData");
      queue->Produce("x");  // the kept count is recounted at the next insert
      db.exec("DELETE FROM PersistedData");
      sinceClear = 0;
      state.ResumeTiming();
    }
  }
  T::Tracking::ResetForTests();
}
BENCHMARK(BM_TrackOneEvent)->Unit(benchmark::kMicrosecond);

// Arg 0: a new TLS connection for every event; 1: the connection kept across the pass.
void BM_PassOf100Events(benchmark::State& state) {
  Quiet quiet;
  LoopbackCollector collector(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    engine::TempDataRoot root;
    engine::Runtime world;
    auto http = std::make_shared<engine::HttpClient>(nullptr);
    http->AddTrustedCertificates(collector.authority.Pem());
    T::TrackingConfiguration configuration;
    auto queue = std::make_shared<T::RequestQueue>(T::Tracking::GetTrackingDirectory("q"));
    auto sender = std::make_shared<T::Sender>(
        queue, std::make_shared<T::TrackingConsumer>(std::make_shared<T::TrackingLoomWebRequestReporter>(http)));
    T::Tracker tracker(collector.Endpoint(), sender, configuration);
    for (int i = 0; i < 100; ++i) tracker.Track("event", T::ParameterMap{{"i", i}});
    auto host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    state.ResumeTiming();
    auto handle = host->StartCoroutine(sender->ConsumeAll());
    while (!handle->IsDone()) {
      http->Poll();
      world.RunFrame(1.0 / 60.0);
      http->Wait(0.001);
    }
    state.PauseTiming();
    if (queue->AvailableCount() != 0) state.SkipWithError("events left in the queue");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PassOf100Events)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FrameThatTracksNothing(benchmark::State& state) {
  Quiet quiet;
  engine::TempDataRoot root;
  engine::Runtime world;
  auto http = std::make_shared<engine::HttpClient>(&world);
  T::Tracking::SetHttpClient(http);
  T::Tracking::Init("127.0.0.1:9/qmua/w");
  for (int i = 0; i < 240; ++i) world.RunFrame(1.0 / 60.0);  // the session has started
  for (int i = 0; i < 60; ++i) {
    world.RunFrame(1.0 / 60.0);
    http->Wait(0.01);  // the passes of the start-up events have ended
  }
  const long long before = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) world.RunFrame(1.0 / 60.0);
  // Read before the counters are set: their map's first insert allocates.
  const long long allocations = engine::AllocationCount() - before;
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  T::Tracking::ResetForTests();
}
BENCHMARK(BM_FrameThatTracksNothing);

}  // namespace
BENCHMARK_MAIN();
