// The consent mirrored to the platform's "z_consent" bucket, against the loopback platform.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net_testing/test_servers.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log_capture.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform_client/authentication/vyx.h"
#include "platform_client/key_value/tests/platform_rig.h"
#include "platform_client/key_value/vyx_key_value_store.h"
#include "platform_client/records/vyx_data_helper.h"
#include "platform_client/request_cache/in_memory_storage_strategy.h"
#include "platform_client/request_cache/request_cache.h"
#include "platform_client/terms/terms.h"

namespace {

// The loopback server answers in real time while the routines advance with world.Step, so the
// tests have to alternate short sleeps with steps before they can look at a result.
class TermsBucketTest : public ::testing::Test, public PlatformRig {
 protected:
  // Terms asks VYX::Authentication() whether the user is signed in, so the platform is initialised
  // before a test signs in. The request cache is new for each test, so no ETag carries over from
  // the one before.
  void SetUp() override {
    VYX::Init(sender, authentication);
    store = std::make_shared<VyxKeyValueStore>(
        sender, authentication, std::make_shared<RequestCache>(std::make_shared<InMemoryStorageStrategy>()));
  }
  void TearDown() override {
    // Routines still running are stopped before the platform they use is disposed.
    CoroutineRunner::Shutdown();
    VYX::Dispose();
  }

  std::string Bucket() {
    return server.Endpoints().Bucket(TermsState::BUCKET_NAME, UserId()).value_or("");
  }
  void SetBucket(int formatVersion, const std::string& data) {
    // Writes straight into the server, past the client. An ETag the client already holds is then
    // out of date, which is how the first test provokes a conflict.
    server.Endpoints().SetBucket(TermsState::BUCKET_NAME, UserId(), VyxRichData(data, formatVersion).ToString());
  }
  std::int64_t Local() const { return Terms::GetState().accepted_version; }
  std::size_t BucketRequests() const {
    std::size_t n = 0;
    // rfind with position 0 is a prefix test; its result adds 1 for each matching path, so reads
    // and writes are counted together.
    for (auto& r : server.Requests()) n += r.path.rfind(std::string("/") + TermsState::BUCKET_NAME, 0) == 0;
    return n;
  }
  // Steps frames until the condition holds (or a few seconds of wall time passed).
  bool StepUntil(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      // The limit is 10 seconds of wall time, not of stepped time. The condition is tested before
      // the first step, so one that already holds costs no frame.
      if (engine::testing::SecondsSince(start) > 10) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      world.Step(0.01);
    }
    return true;
  }
  // For checks that something did not change, where there is no condition to wait for. The default
  // of 30 frames sleeps at least 60 milliseconds in all.
  void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      world.Step(0.01);
    }
  }

  std::shared_ptr<VyxKeyValueStore> store;
};

TEST_F(TermsBucketTest, an_acceptance_is_written_to_the_bucket_and_a_conflict_keeps_the_higher_version) {
  SignIn();
  Terms terms(store);
  terms.OnAccepted(4);
  EXPECT_EQ(Local(), 4);  // stored at once, before the bucket answers
  // Until the answer is in the client's cache (its ETag makes the next write conditional).
  const std::string path = "/" + std::string(TermsState::BUCKET_NAME) + "/" + UserId();
  ASSERT_TRUE(StepUntil([&] { return store->RequestCache()->GetEtagForPath(path).has_value(); }));
  EXPECT_EQ(VyxDataHelper::TryCreateFromJson(Bucket()).Data(), R"({"consent":4})");
  EXPECT_EQ(VyxDataHelper::TryCreateFromJson(Bucket()).FormatVersion(), 1);

  // Another device accepted 6 meanwhile: the write meets a conflict and keeps 6.
  SetBucket(1, R"({"consent":6})");
  terms.OnAccepted(5);
  // The first acceptance accounts for one request; the second one's write and what follows its
  // conflict bring the count to three.
  ASSERT_TRUE(StepUntil([&] { return BucketRequests() >= 3; }));
  Settle();
  EXPECT_EQ(VyxDataHelper::TryCreateFromJson(Bucket()).Data(), R"({"consent":6})");
  // The merge settled the bucket alone, so the device stays at 5 until it reads the 6 below.
  EXPECT_EQ(Local(), 5);
  // Reading the bucket raises the local version to it.
  terms.FetchState();
  ASSERT_TRUE(StepUntil([&] { return Local() == 6; }));
}

TEST_F(TermsBucketTest, a_read_never_lowers_the_version_and_ignores_other_formats) {
  SignIn();
  Terms terms(store);
  terms.SaveVersion(3);
  struct Case {
    int format;
    const char* data;
  };
  // A lower version, a higher one in format 2, and text that is no consent record. The first fails
  // to raise 3, the second is dropped by the format check, and the third reads as version 0.
  for (const Case c : {Case{1, R"({"consent":2})"}, Case{2, R"({"consent":9})"}, Case{1, "[1]"}}) {
    SetBucket(c.format, c.data);
    // Requests add up over the loop, so each round waits for one more than it began with.
    const std::size_t before = BucketRequests();
    terms.FetchState();
    ASSERT_TRUE(StepUntil([&] { return BucketRequests() > before; }));
    // A counted request has only reached the server; the routine still needs frames to handle the
    // answer.
    Settle();
    EXPECT_EQ(Local(), 3) << c.data;
  }
}

TEST_F(TermsBucketTest, debug_reset_clears_the_device_and_writes_version_zero_over_the_bucket) {
  SignIn();
  Terms terms(store);
  SetBucket(1, R"({"consent":7})");
  terms.SaveVersion(7);
  terms.DebugReset();
  // The preference is deleted within the call, so this needs no stepping, unlike the bucket below.
  EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey(Terms::PreferenceKey()));
  // The server already holds 7, so this passes only if the reset does not keep the higher version.
  ASSERT_TRUE(StepUntil([&] { return VyxDataHelper::TryCreateFromJson(Bucket()).Data() == R"({"consent":0})"; }));
}

TEST_F(TermsBucketTest, bucket_failures_are_warnings_and_without_a_sign_in_or_store_nothing_is_sent) {
  Terms(store).OnAccepted(2);  // not signed in yet
  Terms().OnAccepted(3);       // no store
  Settle();
  EXPECT_EQ(BucketRequests(), 0u);
  // Both acceptances were stored locally, 2 and then 3, although neither could reach the bucket.
  EXPECT_EQ(Local(), 3);

  SignIn();
  const std::string path = "/" + std::string(TermsState::BUCKET_NAME) + "/" + UserId();
  auto warned = [](const engine::LogCapture& log, const std::string& start) {
    for (const auto& m : log.Messages(engine::LogType::Warning))
      if (m.rfind(start, 0) == 0) return true;
    return false;
  };
  Terms terms(store);
  engine::LogCapture log;
  platform_testing::Fault dropped;  // a transport failure
  dropped.dropWithinAnswer = true;
  dropped.sticky = true;
  server.SetFault(path, dropped);
  terms.FetchState();
  ASSERT_TRUE(StepUntil([&] { return warned(log, "LegalTerms: failed reading Terms bucket"); }));
  // Clears the dropped connection first, so that the write below meets the refused answer and not
  // the transport failure.
  server.ClearFaults();
  platform_testing::Fault refused;  // an answer that is not a success
  refused.status = 500;
  refused.sticky = true;
  server.SetFault(path, refused);
  terms.OnAccepted(4);
  ASSERT_TRUE(StepUntil([&] { return warned(log, "LegalTerms: failed writing Terms bucket"); }));
  // The failed write does not take back the local acceptance.
  EXPECT_EQ(Local(), 4);
}

}  // namespace
