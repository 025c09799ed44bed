/*
 * Follows an event from Track to the collector: it gets its parameters, becomes a complete
 * address, waits as a row in an SQLite queue and is removed when a pass gets an HTTP answer. Many
 * tests use the whole client through TrackingRig; PassRig instead assembles queue, sender and
 * tracker by hand, so that a pass runs when the test asks for it. The queue file is also read or
 * replaced directly, and a replacement must be in place before Init opens it.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/data_folders.h"
#include "platform_client/records/service_log_recorder.h"
#include "telemetry/tracking/request_queue.h"
#include "telemetry/tracking/sender.h"
#include "telemetry/tracking/tracking_consumer.h"
#include "telemetry/tracking/tracking.h"
#include "telemetry/tracking/tracking_client.h"
#include "tracking_rig.h"

using namespace Zintu::Services::Tracking;
using tracking_testing::TrackingRig;

namespace {

// Sets a key that the event in the first test also has, to show that a provider's value replaces
// the caller's.
struct SetsKey : IParameterProvider {
  void AddParametersTo(ParameterMap& data) override { data.Set("caller", std::string("provider")); }
};

// Repeats the client's own queue path, so the two must change together.
std::string QueuePath() {
  return engine::DataFolders::ApplicationDataPath() + "/trk_queue/requestQueueData/trackingRequests.sql";
}

std::vector<std::string> QueuedUrls() {
  // A second, read-only connection: it can't alter the client's rows, but it throws if the file
  // doesn't exist yet.
  SQLite::Database db(QueuePath(), SQLite::OPEN_READONLY);
  SQLite::Statement q(db, "SELECT Data FROM PersistedData ORDER BY Id");
  std::vector<std::string> out;
  while (q.executeStep()) out.push_back(q.getColumn(0).getString());
  return out;
}

TEST(TrackingClient, EventsArriveAsTheirExactAddressesInQueueOrder) {
  TrackingRig rig;
  Tracking::AddParameterProvider(std::make_shared<SetsKey>());
  Tracking::Track("lvl", ParameterMap{{"caller", std::string("me")}, {"k", std::string("v&w x")}, {"flag", true}});
  Tracking::Track("second");
  Tracking::Track("third", ParameterMap{{"none", TrackingNull{}}});
  ASSERT_TRUE(rig.PumpRequests(3));
  ASSERT_EQ(rig.Calls(), (std::vector<std::string>{"lvl", "second", "third"}));
  const std::string first = rig.collector.Targets()[0];
  // "caller" takes the provider's value but keeps its first place. A space becomes %20, & becomes
  // %26 and true becomes 1.
  EXPECT_EQ(first.rfind("/qmua/w/lvl/?caller=provider&k=v%26w%20x&flag=1&device=Pixel%20Test&osversion=8.1.0&language=jp&jb=0&age=", 0), 0u)
      << first;
  EXPECT_EQ(TrackingRig::Keys(first),
            (std::vector<std::string>{"caller", "k", "flag", "device", "osversion", "language", "jb", "age", "mid",
                                      "idfv", "ns", "version", "bvn", "tscreated", "gadid", "android_id", "sid", "pt",
                                      "sc"}));
  EXPECT_EQ(TrackingRig::Param(first, "mid"), Tracking::Id());
  EXPECT_EQ(TrackingRig::Param(first, "tscreated"), "1767323045");
  EXPECT_EQ(TrackingRig::Param(first, "gadid"), "null");
  EXPECT_EQ(TrackingRig::Param(first, "sid"), "null");
  EXPECT_EQ(TrackingRig::Param(rig.collector.Targets()[2], "none"), "null");
  EXPECT_EQ(rig.collector.Requests()[0].method, "GET");
  // A row is removed after the answer, which can be later than the moment the collector saw the
  // request, hence the wait.
  EXPECT_TRUE(rig.Pump([] { return QueuedUrls().empty(); }));
}

TEST(TrackingClient, TheEnvironmentAndUserIdsJoinEveryEventOnceSet) {
  TrackingRig rig;
  Tracking::SetEnvironment(Environment::Staging);
  Tracking::SetVyxUserId("vyx-1");
  Tracking::SetFacebookUserId("fb-2");
  Tracking::SetAbTestGroups("A|B");
  Tracking::Track("e", ParameterMap{{"tscreated", std::int64_t{5}}, {"device", std::string("mine")}});
  ASSERT_TRUE(rig.PumpRequests(1));
  const std::string target = rig.collector.Targets()[0];
  EXPECT_EQ(TrackingRig::Param(target, "env"), "2");
  EXPECT_EQ(TrackingRig::Param(target, "vyxuserid"), "vyx-1");
  EXPECT_EQ(TrackingRig::Param(target, "s"), "fb-2");
  EXPECT_EQ(TrackingRig::Param(target, "ab"), "A%7CB");
  EXPECT_EQ(TrackingRig::Param(target, "tscreated"), "5");  // the caller's value stays
  EXPECT_EQ(TrackingRig::Param(target, "device"), "Pixel%20Test");  // the model replaces the caller's
}

TEST(TrackingClient, AFullQueueDropsTheNextEventWithAWarningAndStillRunsAPass) {
  TrackingRig rig;
  rig.collector.SetDefault({.hang = true});
  auto* queue = Tracking::requestQueue();
  // Produce only stores a row and starts no pass, and the collector hangs, so the queue stays full
  // at the 500 calls named in the warning.
  for (int i = 0; i < RequestQueue::MaxNumQueuedCalls; ++i) queue->Produce("https://" + rig.collector.Endpoint() + "/filler/?i=" + std::to_string(i));
  ServiceLogRecorder log;
  Tracking::Track("over");
  auto warnings = log.Lines(Utilities::SeverityId::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "[cannot queue over because there are already 500 calls queued");
  // The refused event still starts a pass, which begins with the oldest row, filler 0.
  ASSERT_TRUE(rig.Pump([&] { return rig.collector.RequestCount() >= 1; }));
  EXPECT_EQ(rig.collector.Targets()[0], "/qmua/w/filler/?i=0");
  for (const auto& url : QueuedUrls()) EXPECT_EQ(url.find("/over/"), std::string::npos);
  rig.collector.ReleaseHangs();
}

TEST(TrackingClient, APassRemovesEventsOnAnyStatusAndKeepsThemWithoutAnAnswer) {
  TrackingRig rig;
  // Any status counts as an answer, so 404, 500 and 599 remove their events just like 200, and
  // none is sent twice.
  rig.collector.Script({{.status = 200}, {.status = 404}, {.status = 500}, {.status = 599}});
  for (auto name : {"a", "b", "c", "d"}) Tracking::Track(name);
  ASSERT_TRUE(rig.PumpRequests(4));
  EXPECT_TRUE(rig.Pump([] { return QueuedUrls().empty(); }));
  EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// A client on another endpoint, built from the parts, with the pass run by hand.
struct PassRig {
  // Declared first, so that the data root and the HTTP client exist before the members built on
  // them and outlive them. It is not initialised, so no second client sends meanwhile.
  TrackingRig rig{false};
  TrackingConfiguration configuration;
  std::shared_ptr<RequestQueue> queue = std::make_shared<RequestQueue>(Tracking::GetTrackingDirectory("q"));
  std::shared_ptr<Sender> sender;
  std::unique_ptr<Tracker> tracker;
  engine::Ref<engine::Component> host = engine::GameObject::Create("host")->AddComponent<engine::Component>();

  explicit PassRig(const std::string& endpoint) {
    auto reporter = std::make_shared<TrackingLoomWebRequestReporter>(
        rig.http, Zintu::Services::TrackingCore::Networking::RequestTimeouts{.connectSeconds = 0.3, .totalSeconds = 0.5});
    sender = std::make_shared<Sender>(queue, std::make_shared<TrackingConsumer>(reporter));
    tracker = std::make_unique<Tracker>(endpoint, sender, configuration);
  }
  // Starts one pass and steps frames until its coroutine is done; false means the limit ran out.
  // If the sender returns no routine, the pass counts as finished.
  bool RunPass(double limit = 10) {
    auto routine = sender->ConsumeAll();
    if (!routine) return true;
    auto handle = host->StartCoroutine(routine);
    return rig.Pump([&] { return handle->IsDone(); }, limit);
  }
};

TEST(TrackingClient, APassAgainstAClosingCollectorTriesTheOldestEventOncePerQueuedEvent) {
  tools::Collector collector;
  PassRig pass(collector.ClosingEndpoint());
  for (auto name : {"one", "two", "three"}) pass.queue->Produce(pass.tracker->urlBuilder().BuildUrl(name, {}));
  ServiceLogRecorder log(Utilities::SeverityId::Info);
  ASSERT_TRUE(pass.RunPass());
  std::vector<std::string> sends;
  for (const auto& line : log.Lines(Utilities::SeverityId::Info))
    if (line.rfind("send ", 0) == 0) sends.push_back(line);
  // A failed event stays at the head of the queue, so all three attempts go to "one". Limiting the
  // attempts to the number of queued events lets the pass end although nothing can be delivered.
  EXPECT_EQ(sends, (std::vector<std::string>{"send one", "send one", "send one"}));
  EXPECT_EQ(pass.queue->AvailableCount(), 3);
}

TEST(TrackingClient, AHangingCollectorTimesOutAndKeepsTheEventForTheNextPass) {
  tools::Collector collector;
  PassRig pass(collector.HangingEndpoint());
  pass.queue->Produce(pass.tracker->urlBuilder().BuildUrl("kept", {}));
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(pass.RunPass(5));
  // This is real time: about 0.5 s, the total timeout of one request, with 4 s as a generous bound
  // for slow machines.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(pass.queue->AvailableCount(), 1);
}

TEST(TrackingClient, ACollectorWithAnUntrustedCertificateGetsNothingDelivered) {
  TrackingRig rig(false);
  // Has to precede Init, or "awake" could be delivered while the certificate is still accepted.
  rig.http->ClearTrustedCertificates();
  rig.Init();
  Tracking::Track("secret");
  rig.Pump([] { return false; }, 1.0);
  EXPECT_EQ(rig.collector.RequestCount(), 0u);
  std::size_t secret = 0;
  // Other events such as "awake" can wait in the queue too, so the rows are counted by name.
  for (const auto& url : QueuedUrls()) secret += url.find("/secret/?") != std::string::npos;
  EXPECT_EQ(secret, 1u);
}

TEST(TrackingClient, ThePeriodicPassRunsWhenMoreThanFourMinutesOfLocalTimePassed) {
  TrackingRig rig(false);
  Tracking::SetOnSessionStart([](ParameterMap&) { return false; });  // no "pgr" pass meanwhile
  rig.Init();
  ASSERT_TRUE(rig.Pump([&] { return rig.collector.AnsweredCount() == 1 && QueuedUrls().empty(); }));
  rig.collector.ClearRequests();
  // Stored without starting a pass, so it is left to the periodic pass to deliver it.
  Tracking::requestQueue()->Produce("https://" + rig.collector.Endpoint() + "/late/?");
  // The limit is 4 minutes, 240 s: at 239 s nothing may go out, at 241 s the pass must run. The
  // frames and the wait that follow give a pass that came too early time to show.
  engine::Clock::SetUtcNow(tracking_testing::FixedNow() + std::chrono::seconds(239));
  rig.Advance(0.5);
  rig.http->Wait(0.2);
  rig.Advance(0.1);
  EXPECT_EQ(rig.collector.RequestCount(), 0u);
  engine::Clock::SetUtcNow(tracking_testing::FixedNow() + std::chrono::seconds(241));
  ASSERT_TRUE(rig.PumpRequests(1));
  EXPECT_EQ(rig.collector.Targets()[0], "/qmua/w/late/?");
}

TEST(TrackingClient, OneTimeEventsGoOutOncePerInstallAcrossRestarts) {
  TrackingRig rig;
  Tracking::MarkAsSent("premarked");
  Tracking::TrackOnce("premarked");
  Tracking::TrackOnce("once");
  Tracking::TrackOnce("once");
  ASSERT_TRUE(rig.Pump([&] { return rig.Calls() == std::vector<std::string>{"once"} && QueuedUrls().empty(); }));
  // The collector keeps the first run's "once", since its requests aren't cleared. A repeat would
  // be queued ahead of "marker" and show up as a second "once" in the list.
  Tracking::ResetForTests();
  rig.Init();
  Tracking::TrackOnce("once");
  Tracking::Track("marker");
  ASSERT_TRUE(rig.Pump([&] { return rig.Calls().size() >= 2; }));
  EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"once", "marker"}));
}

TEST(TrackingClient, ProvidersAreRemovedOnlyWhenRegisteredAndASecondInitChangesNothing) {
  TrackingRig rig;
  auto provider = std::make_shared<SetsKey>();
  Tracking::AddParameterProvider(provider);
  const auto before = Tracking::configuration().parameterProviders.size();
  ServiceLogRecorder log;
  // Same type but another object: providers are matched by identity, and a failed removal leaves
  // the list alone.
  Tracking::RemoveParameterProvider(std::make_shared<SetsKey>());
  EXPECT_EQ(log.Lines(Utilities::SeverityId::Error),
            (std::vector<std::string>{"TRACKING : FAILED TO REMOVE PARAMETER PROVIDER -> NOT FOUND"}));
  EXPECT_EQ(Tracking::configuration().parameterProviders.size(), before);
  Tracking::RemoveParameterProvider(provider);
  EXPECT_EQ(Tracking::configuration().parameterProviders.size(), before - 1);

  // Tracking is already running, so this endpoint is ignored and "still" reaches the rig's
  // collector.
  Tracking::Init("other.example/qmua/w");
  Tracking::Track("still");
  ASSERT_TRUE(rig.PumpRequests(1));
  EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"still"}));
}

TEST(TrackingClient, AGarbageQueueFileBecomesAnEmptyQueueWithTheBadFileKeptAside) {
  TrackingRig rig(false);
  std::filesystem::create_directories(std::filesystem::path(QueuePath()).parent_path());
  {
    std::ofstream out(QueuePath(), std::ios::binary);
    // These bytes lack the SQLite file header, so the file can't be read as a database; the client
    // moves it aside and starts with an empty queue.
    out << std::string(5000, '\x13');
  }
  rig.Init();
  EXPECT_FALSE(Tracking::IsDisabled());
  EXPECT_TRUE(std::filesystem::exists(QueuePath() + ".damaged"));
  Tracking::Track("fresh");
  ASSERT_TRUE(rig.PumpRequests(1));
  EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"fresh"}));
}

TEST(TrackingClient, AQueueThatCannotBeOpenedTurnsTelemetryOffAndLeavesTheFileAlone) {
  TrackingRig rig(false);
  // A folder where the database file should be: not damage, so nothing is set aside.
  std::filesystem::create_directories(QueuePath());
  ServiceLogRecorder log;
  rig.Init();
  EXPECT_TRUE(Tracking::IsDisabled());
  // With telemetry off an event is dropped quietly: no exception and, by the count below, no
  // second error line.
  EXPECT_NO_THROW(Tracking::Track("dropped"));
  EXPECT_TRUE(std::filesystem::is_directory(QueuePath()));
  EXPECT_FALSE(std::filesystem::exists(QueuePath() + ".damaged"));
  ASSERT_EQ(log.Lines(Utilities::SeverityId::Error).size(), 1u);
}

TEST(TrackingClient, InfoLogsNameTheCallOnlyAndDebugLogsMaskIdentifiers) {
  TrackingRig rig;
  ServiceLogRecorder log(Utilities::SeverityId::Debug);
  Tracking::Track("visible", ParameterMap{{"plain", std::string("shown")}});
  for (const auto& line : log.All()) {
    EXPECT_EQ(line.find(Tracking::Id()), std::string::npos) << line;
    EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
  }
  // The Info line holds the call name and no parameters; those appear at Debug level, where "mid"
  // is shown as ***.
  EXPECT_EQ(log.Lines(Utilities::SeverityId::Info)[0], "Track visible");
  auto debug = log.Lines(Utilities::SeverityId::Debug);
  ASSERT_FALSE(debug.empty());
  EXPECT_NE(debug.back().find("plain=shown"), std::string::npos);
  EXPECT_NE(debug.back().find("mid=***"), std::string::npos);
}

}  // namespace
