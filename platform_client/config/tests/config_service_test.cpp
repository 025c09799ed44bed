// The remote configuration against the loopback platform: defaults, authenticated and
// unsigned fetches with their checks, persisting, the shared running fetch, and recovery
// from a damaged persisted copy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/runtime/exceptions.h"
#include "platform_client/config/tests/config_rig.h"
#include "platform_client/records/service_log_recorder.h"
#include "tools/platform_server/config_signing_key.h"

namespace {

using platform_testing::ConfigAnswer;
using platform_testing::Fault;

constexpr const char* kAuthPath = "/config/v2/auth/patched";

// The device is signed in before each test, so the server's first recorded request is the sign-in,
// which request counts have to include.
class ConfigServiceTest : public ::testing::Test, public ConfigRig {
 protected:
  void SetUp() override { SignIn(); }
  VyxConfigService::Result FetchWith(VyxConfigService& service, bool authenticated) {
    auto out = Drive(authenticated ? service.FetchAuthenticated(10) : service.Fetch(10));
    EXPECT_FALSE(out.error) << "a fetch never raises: " << engine::ExceptionMessage(out.error);
    return out.result.value_or(VyxConfigService::Result{FetchResult::Failed, nullptr});
  }
  // Sets what the server answers from now on. A test that names only the body gets hash
  // "server-2", A/B string "b-a" and no personalization string.
  void Answer(std::string body, std::string hash = "server-2", std::optional<std::string> ab = "b-a",
              std::optional<std::string> personalization = std::nullopt) {
    ConfigAnswer answer;
    answer.body = std::move(body);
    answer.hash = std::move(hash);
    answer.abString = std::move(ab);
    answer.personalizationString = std::move(personalization);
    server.Endpoints().SetConfigAnswer(answer);
  }
  // Searches from the newest request backwards and takes the first whose path begins with
  // "/config/", which skips the sign-in. With no such request it returns an empty record, so
  // comparisons fail rather than crash.
  platform_testing::RecordedRequest LastConfigRequest() const {
    auto requests = server.Requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->path.rfind("/config/", 0) == 0) return *it;
    return {};
  }
};

TEST_F(ConfigServiceTest, TheDefaultsJoinTheResourcesInListingOrderWhereverTheHashSits) {
  // Sorts before a.json and, despite the .txt ending, becomes a member named after the file
  // without its extension. content_hash.txt lies in the same folder but supplies the hash and must
  // not show up as a member.
  WriteResource("0_first.txt", "\"s\"");
  auto service = Service();
  EXPECT_EQ(service->GetLatestJson(), R"({"0_first":"s","a":{"x":1},"b":[2]})");
  EXPECT_EQ(service->CurrentHash(), "bundled-1");
  EXPECT_EQ(service->AbTests(), "");

  // A new service is needed here, as the one above has already read its defaults.
  std::filesystem::remove_all(resources / "VyxConfigService");
  try {
    Service()->GetLatestJson();
    ADD_FAILURE() << "no defaults";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "Bundled configs not found - Please include default configs at Resources/VyxConfigService");
  }
}

TEST_F(ConfigServiceTest, AnAuthenticatedFetchMergesAndPersistsAndTheNextReadServesIt) {
  Answer(R"({"b":[3],"c":true})", "server-2", "b-a", "p-1");
  auto service = Service();
  ASSERT_EQ(service->GetLatestJson(), kDefaults);
  // Records from Info upwards, because the line looked for below is not a warning.
  ServiceLogRecorder log(Utilities::SeverityId::Info);
  auto result = FetchWith(*service, true);
  EXPECT_EQ(result.result, FetchResult::Success) << engine::ExceptionMessage(result.exception);

  const auto request = LastConfigRequest();
  EXPECT_EQ(request.path, kAuthPath);
  EXPECT_TRUE(request.verified);
  // The request carries the hash of the state the service holds, here still the bundled one, so
  // the server can tell whether the client is up to date.
  EXPECT_EQ(request.headers.Get("x-vyx-content-hash"), "bundled-1");
  EXPECT_EQ(request.body, R"({"tracking_id":"tracking-7","version":"1.2"})");
  // A fetch does not switch: the current state stays until the next read.
  EXPECT_EQ(service->CurrentHash(), "bundled-1");
  EXPECT_EQ(service->AbTests(), "");
  // This read makes the switch: b is replaced in its place, c is appended, and the hash and both
  // strings change along with the text.
  EXPECT_EQ(service->GetLatestJson(), R"({"a":{"x":1},"b":[3],"c":true})");
  EXPECT_EQ(service->CurrentHash(), "server-2");
  EXPECT_EQ(service->AbTests(), "b-a");
  EXPECT_EQ(service->PersonalizationString(), "p-1");
  bool logged = false;
  for (const auto& line : log.Lines(Utilities::SeverityId::Info)) logged |= line == "fetch with hash: bundled-1";
  EXPECT_TRUE(logged);

  // The next start reads the persisted copy and asks with its hash.
  auto next = Service();
  // The new service has fetched nothing, so the merged text can only come from the file.
  EXPECT_EQ(next->GetLatestJson(), R"({"a":{"x":1},"b":[3],"c":true})");
  Answer("{}", "server-2");
  EXPECT_EQ(FetchWith(*next, true).result, FetchResult::Unchanged);
  EXPECT_EQ(LastConfigRequest().headers.Get("x-vyx-content-hash"), "server-2");
}

TEST_F(ConfigServiceTest, AnEmptyObjectAnswerIsUnchangedButRewritesTheCopyUnderTheAnswersHashAndStrings) {
  // The hash equals the bundled one while both strings are new, so the checks below can tell a
  // rewritten copy from one left alone.
  Answer("{}", "bundled-1", "-b", "p-2");
  auto service = Service();
  service->GetLatestJson();
  auto result = FetchWith(*service, true);
  EXPECT_EQ(result.result, FetchResult::Unchanged);
  EXPECT_FALSE(result.exception);
  // An unchanged result still writes the file; without that the new A/B and personalization
  // strings would be lost.
  ASSERT_TRUE(Persisted());
  EXPECT_EQ(service->GetLatestJson(), kDefaults);
  EXPECT_EQ(service->Persistent().Hash(), "bundled-1");
  EXPECT_EQ(service->AbTests(), "-b");
  EXPECT_EQ(service->PersonalizationString(), "p-2");
}

// Each case spoils one thing in an otherwise good answer and expects its own message, so a failure
// for some other reason does not pass as the right one.
TEST_F(ConfigServiceTest, AnswersThatFailACheckAreFailedAndStoreNothing) {
  struct Case {
    const char* name;
    Fault fault;
    std::string message;
  };
  Fault empty;
  empty.body = "";
  Fault noAb;
  noAb.omitHeaders = {"x-vyx-ab-string"};
  Fault noHash;
  noHash.omitHeaders = {"x-vyx-content-hash"};
  Fault notJson;
  notJson.body = "not json";
  Fault array;
  array.body = "[1]";
  Fault refused;
  refused.status = 403;
  Fault serverError;
  serverError.status = 503;
  serverError.sticky = true;  // the sender tries the fallback host once more
  Fault badSignature;
  badSignature.wrongSignature = true;
  const Case cases[] = {
      {"empty body", empty, "[VyxConfigService] Invalid response"},
      {"no A/B header", noAb, "[VyxConfigService] The answer has no header x-vyx-ab-string"},
      {"no hash header", noHash, "[VyxConfigService] The answer has no header x-vyx-content-hash"},
      {"not JSON", notJson, "[VyxConfigService] The fetched configuration is not a JSON object"},
      {"an array", array, "[VyxConfigService] The fetched configuration is not a JSON object"},
      {"refused", refused, "[VyxConfigService] Invalid response"},
      {"server error", serverError, "Server returned status code: ServiceUnavailable"},
      {"answer signature", badSignature, "The expected signature was invalid. /config/v2/auth/patched"},
  };
  // A valid answer with a new member: were any faulty one accepted, c would appear in the
  // document.
  Answer(R"({"c":1})");
  for (const auto& c : cases) {
    // Faults are cleared first because the 503 is sticky and would otherwise reach the case after
    // it.
    server.ClearFaults();
    server.SetFault(kAuthPath, c.fault);
    auto service = Service();
    service->GetLatestJson();
    auto result = FetchWith(*service, true);
    EXPECT_EQ(result.result, FetchResult::Failed) << c.name;
    EXPECT_EQ(engine::ExceptionMessage(result.exception), c.message) << c.name;
    // Also keeps the cases independent, as a stored copy would be read by the next case's service.
    EXPECT_FALSE(Persisted()) << c.name;
    EXPECT_EQ(service->GetLatestJson(), kDefaults) << c.name;
  }
  // Header names are matched whatever their case.
  server.ClearFaults();
  server.SetHandler(kAuthPath, [](const platform_testing::RecordedRequest&) {
    platform_testing::Answer answer{200, R"({"c":1})"};
    answer.headers = {{"X-Vyx-Content-Hash", "server-3"}, {"X-VYX-AB-STRING", "a"}};
    return answer;
  });
  auto service = Service();
  service->GetLatestJson();
  EXPECT_EQ(FetchWith(*service, true).result, FetchResult::Success);
  EXPECT_EQ(service->Persistent().Hash(), "server-3");
}

TEST_F(ConfigServiceTest, TheUnsignedFetchAcceptsOnlyARealConfigurationSignature) {
  Answer(R"({"c":2})");
  auto service = Service();
  service->GetLatestJson();
  // The forced string travels as the ab_string query parameter of the unsigned fetch, checked in
  // the target below.
  service->ForceAbTests("b-a");
  auto result = FetchWith(*service, false);
  EXPECT_EQ(result.result, FetchResult::Success) << engine::ExceptionMessage(result.exception);
  const auto request = LastConfigRequest();
  EXPECT_EQ(request.target, "/config/v2/patched/test-game-id/1.2/tracking-7?ab_string=b-a");
  // This request is not signed, so acceptance rests on the signature over the answer's
  // configuration.
  EXPECT_FALSE(request.signedRequest);

  // An empty key stands for the rig's matching public key; any other value is handed to the
  // service in its place.
  struct Case {
    const char* name;
    bool tamper;
    std::string algorithm;
    std::string key;
    std::string message;
  };
  const std::string weakKey = platform_testing::ConfigSigningKey::OtherPublicKeyBase64(1024);
  // The algorithm name is compared exactly, so a mere change of case is refused. Unsuitable keys
  // get a message of their own, unlike the signature mismatches, which all end as an invalid
  // response.
  const Case refused[] = {
      {"changed body", true, "rsa.sha256.v1", "", "[VyxConfigService] Invalid response"},
      {"other algorithm", false, "rsa.sha1.v1", "", "[VyxConfigService] Invalid response"},
      {"algorithm case", false, "RSA.SHA256.V1", "", "[VyxConfigService] Invalid response"},
      {"weak key", false, "rsa.sha256.v1", weakKey,
       "[VyxConfigService] The configuration public key is not an RSA key of 2048 bits or more"},
      {"no key", false, "rsa.sha256.v1", "bm90IGEga2V5",
       "[VyxConfigService] The configuration public key is not an RSA key of 2048 bits or more"},
  };
  for (const auto& c : refused) {
    ConfigAnswer answer;
    answer.body = R"({"c":3})";
    answer.hash = "server-9";
    answer.tamperBody = c.tamper;
    answer.signatureAlgorithm = c.algorithm;
    server.Endpoints().SetConfigAnswer(answer);
    auto other = c.key.empty() ? Service() : Service(c.key);
    other->GetLatestJson();
    auto failed = FetchWith(*other, false);
    EXPECT_EQ(failed.result, FetchResult::Failed) << c.name;
    EXPECT_EQ(engine::ExceptionMessage(failed.exception), c.message) << c.name;
    // The successful fetch above persisted c as 2. Seeing 2 and not the refused 3 shows that a
    // failed fetch neither overwrites nor removes the stored copy.
    EXPECT_EQ(other->GetLatestJson(), R"({"a":{"x":1},"b":[2],"c":2})") << c.name;  // the earlier fetch's state
  }
}

TEST_F(ConfigServiceTest, TwoCallersShareOneRunningFetch) {
  Answer(R"({"c":1})");
  auto service = Service();
  service->GetLatestJson();
  auto first = service->FetchAuthenticated(10);
  auto second = service->FetchAuthenticated(10);
  // Both callers hold the same routine object, not two routines with equal results.
  EXPECT_EQ(first, second);
  auto a = Drive(first);
  // The shared routine has already ended when the second caller drives it, and it must still hand
  // over its result.
  auto b = Drive(second);
  ASSERT_TRUE(a.result && b.result);
  EXPECT_EQ(a.result->result, FetchResult::Success);
  EXPECT_EQ(b.result->result, FetchResult::Success);
  EXPECT_EQ(server.Requests().size(), 2u);  // the sign-in and one fetch
  // Once it has ended, a new call starts a new fetch.
  EXPECT_NE(service->FetchAuthenticated(10), first);
}

// No read takes place between the two fetches. The second must still send the first one's hash,
// "server-2", and merge over its state; starting from the bundled defaults would lose c.
TEST_F(ConfigServiceTest, ASecondFetchOfTheRunMergesOverTheFirstOnesState) {
  auto service = Service();
  service->GetLatestJson();
  Answer(R"({"c":1})", "server-2");
  ASSERT_EQ(FetchWith(*service, true).result, FetchResult::Success);
  Answer(R"({"d":2})", "server-3");
  ASSERT_EQ(FetchWith(*service, true).result, FetchResult::Success);
  EXPECT_EQ(LastConfigRequest().headers.Get("x-vyx-content-hash"), "server-2");
  EXPECT_EQ(service->GetLatestJson(), R"({"a":{"x":1},"b":[2],"c":1,"d":2})");
}

TEST_F(ConfigServiceTest, BundledOnlyNeitherSendsNorReadsThePersistedCopy) {
  Answer(R"({"c":1})");
  auto service = Service();
  service->GetLatestJson();
  ASSERT_EQ(FetchWith(*service, true).result, FetchResult::Success);
  // Taken after the first fetch, so any request sent in bundled-only mode shows as a difference.
  const auto before = server.RequestCount();
  service->SetBundledOnly(true);
  auto result = FetchWith(*service, true);
  EXPECT_EQ(result.result, FetchResult::Unchanged);
  EXPECT_EQ(server.RequestCount(), before);
  // The persisted copy exists at this point but is passed over, not deleted, as the read after
  // switching back proves.
  EXPECT_EQ(service->GetLatestJson(), kDefaults);
  service->SetBundledOnly(false);
  EXPECT_EQ(service->GetLatestJson(), R"({"a":{"x":1},"b":[2],"c":1})");
  // Clearing removes the file and also the state in use, so the same service falls back to the
  // defaults at once.
  service->ClearConfigCache();
  EXPECT_FALSE(Persisted());
  EXPECT_EQ(service->GetLatestJson(), kDefaults);
}

TEST_F(ConfigServiceTest, ATamperedOrUnreadablePersistedCopyIsSetAsideAndTheDefaultsServed) {
  Answer(R"({"c":1})");
  {
    auto service = Service();
    service->GetLatestJson();
    ASSERT_EQ(FetchWith(*service, true).result, FetchResult::Success);
  }
  // Every round ends with a successful fetch, which puts back an intact copy for the next kind of
  // damage.
  for (const char* damage : {"tamper", "garbage"}) {
    if (std::string(damage) == "tamper") {
      std::string text;
      {
        std::ifstream in(PersistedPath(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
      }
      // Swaps five characters for five, so the file keeps its length and the document stays valid
      // JSON; only the hash check can notice. The document must sit in the file unescaped,
      // otherwise find returns npos and replace throws.
      text.replace(text.find("\"c\":1"), 5, "\"c\":9");
      std::ofstream(PersistedPath(), std::ios::binary | std::ios::trunc) << text;
    } else {
      std::ofstream(PersistedPath(), std::ios::binary | std::ios::trunc) << "\x01garbage";
    }
    // Created anew in each round, so the count below covers this round's warnings alone.
    ServiceLogRecorder log;
    auto service = Service();
    EXPECT_EQ(service->GetLatestJson(), kDefaults) << damage;
    // The second read finds the damaged file already moved away, which is why one warning is
    // expected and not two.
    EXPECT_EQ(service->GetLatestJson(), kDefaults) << damage;
    EXPECT_EQ(log.Lines(Utilities::SeverityId::Warning).size(), 1u) << damage << ": reported once";
    EXPECT_FALSE(Persisted()) << damage;
    EXPECT_TRUE(std::filesystem::exists(PersistedPath() + ".unreadable")) << damage;
    // A fetch after it starts from the defaults again.
    Answer(R"({"c":1})");
    ASSERT_EQ(FetchWith(*service, true).result, FetchResult::Success);
    // A new service reads the file, which proves that the fetch wrote a good copy again after the
    // damaged one was set aside.
    EXPECT_EQ(Service()->GetLatestJson(), R"({"a":{"x":1},"b":[2],"c":1})");
  }
}

TEST_F(ConfigServiceTest, AProcessKilledWhilePersistingLeavesTheOldOrTheNewCopy) {
  // The two texts differ greatly in length, and the 20000 characters of padding make a write take
  // longer, so a kill is more likely to land inside one.
  const std::string old = R"({"a":"old"})", fresh = R"({"a":"new","pad":")" + std::string(20000, 'p') + "\"}";
  // Makes sure a complete copy exists even if the child is killed before its first write finishes.
  PersistentSource(kVersion, nullptr, VyxConfigService::HASHING_KEY()).Write({"h-old", old, "-", std::nullopt});
  for (int round = 0; round < 6; ++round) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      PersistentSource source(kVersion, nullptr, VyxConfigService::HASHING_KEY());
      // Even turns write the new pair and odd turns the old one, each hash with its own text. The
      // loop has no end, so the child never returns into the test framework; the kill is its only
      // way out.
      for (int i = 0;; ++i) source.Write({i % 2 ? "h-old" : "h-new", i % 2 ? old : fresh, "-", std::nullopt});
    }
    // The delay grows by 4 ms a round, from 3 ms to 23 ms in the sixth, so the kills fall at
    // different points of the writing.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 4 * round));
    ::kill(child, SIGKILL);
    // Waiting for the child reaps it and ensures that nothing is writing any more when the copy is
    // read.
    int status = 0;
    ::waitpid(child, &status, 0);
    ServiceLogRecorder log;
    PersistentSource source(kVersion, nullptr, VyxConfigService::HASHING_KEY());
    auto state = source.Read();
    ASSERT_TRUE(state) << "round " << round;
    // Hash and text have to belong together; one write's hash beside the other's text would be a
    // torn copy.
    EXPECT_TRUE((state->hash == "h-old" && state->json == old) || (state->hash == "h-new" && state->json == fresh))
        << "round " << round;
    // A copy that had to be set aside would have logged a warning, so silence shows the file was
    // whole.
    EXPECT_TRUE(log.Lines(Utilities::SeverityId::Warning).empty()) << "round " << round;
  }
}

TEST_F(ConfigServiceTest, TheAbConfigurationIsFetchedAndRead) {
  server.Endpoints().SetAbConfig(
      R"({"ab_tests":[{"name":"gems","position":1,"groups":[{"name":"new","key":"b"}]}]})");
  // The temporary service lives until the end of this full expression, so it outlasts the routine
  // being driven.
  auto out = Drive(Service()->GetAbTestConfig());
  ASSERT_TRUE(out.result) << engine::ExceptionMessage(out.error);
  ASSERT_EQ(out.result->ab_tests.size(), 1u);
  EXPECT_EQ(out.result->ab_tests[0].position, 1);
  EXPECT_EQ(out.result->ab_tests[0].groups[0].key, "b");
  // The version comes before the game id here, the reverse of the unsigned configuration fetch.
  EXPECT_EQ(server.Requests().back().target, "/ab_config/1.2/test-game-id.json");
}

// Uses no rig: the arguments are checked before the sender is needed, so a null one will do.
TEST(ConfigServiceArguments, AnEmptyGameIdOrVersionFailsTheConstruction) {
  for (auto [game, version, message] :
       {std::tuple{"", "1.2", "[VyxConfigService] Configure - vyxId not provided"},
        std::tuple{"g", "", "[VyxConfigService] Configure - configVersion not provided"}}) {
    try {
      VyxConfigService(nullptr, game, "t", version, "k", nullptr, nullptr);
      ADD_FAILURE() << message;
    } catch (const engine::ArgumentException& e) {
      // The exception puts its own prefix before the message, so the whole text is compared.
      EXPECT_EQ(std::string(e.what()), std::string("[VYX-SDK] Invalid Argument: ") + message);
    }
  }
}

}  // namespace
