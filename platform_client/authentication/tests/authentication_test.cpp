// The sign-in against a loopback platform server, with the credentials kept in a fresh
// data folder per test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/test_world.h"
#include "engine/net/http_client.h"
#include "engine/net_testing/test_servers.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "engine/testing/run_routine.h"
#include "foundation/threading/loom3d.h"
#include "platform_client/authentication/vyx.h"
#include "platform_client/authentication/vyx_authentication.h"
#include "platform_client/records/service_log_recorder.h"
#include "platform_client/requests/vyx_exceptions.h"
#include "platform_client/storage/util_storage.h"
#include "platform_client/storage/vyx_pref_store_storage.h"
#include "platform_client/storage/vyx_signed_storage.h"
#include "tools/platform_server/platform_server.h"

namespace {

using platform_testing::Fault;
using platform_testing::PlatformServer;

constexpr const char* kName = VyxCredentialsStorage::CREDENTIALS_NAME;

// What stepping a routine came to. The result is filled only when the run stopped on a yielded
// bool, so false means a refused sign-in and an empty result means that no answer came.
struct Outcome {
  std::optional<bool> result;
  std::exception_ptr error;
  int steps = 0;
};

// Kills the process right after a save went through: the next store never sees it.
class KillAfterSave : public IVyxStorage {
 public:
  explicit KillAfterSave(std::shared_ptr<IVyxStorage> inner) : inner_(std::move(inner)) {}
  std::optional<VyxRichData> Load(const std::string& name) override { return inner_->Load(name); }
  // The inner save has returned before the signal is sent. SIGKILL cannot be caught, so no
  // destructor or exit handler gets to tidy up or write anything more.
  void Save(const std::string& name, const std::string& data, std::int32_t formatVersion) override {
    inner_->Save(name, data, formatVersion);
    ::kill(::getpid(), SIGKILL);
  }
  // This overload only forwards; the kill is tied to the one that takes text and a format version.
  void Save(const std::string& name, const VyxRichData& data) override { inner_->Save(name, data); }
  void Delete(const std::string& name) override { inner_->Delete(name); }
  bool Exists(const std::string& name) override { return inner_->Exists(name); }

 private:
  std::shared_ptr<IVyxStorage> inner_;
};

// Holds a data folder, a world and a loopback server for each test. Loom3D is process-wide, so it
// is reset in the constructor and destructor bodies, both of which run while the members below
// exist.
class AuthenticationTest : public ::testing::Test {
 protected:
  AuthenticationTest() { Loom3D::ResetForTests(); }
  ~AuthenticationTest() override { Loom3D::ResetForTests(); }

  // The sender works on the fixture's HTTP client, which therefore has to outlive it. Both host
  // entries get the same address, since one loopback server answers for them.
  std::shared_ptr<VyxNetworkingLoomWebRequest> Sender(const std::string& host) {
    return std::make_shared<VyxNetworkingLoomWebRequest>(server.options().gameId, client,
                                                         VyxHosts{host, host, "http"});
  }
  // A start of the game: a new sign-in object on the default storage.
  std::unique_ptr<VyxAuthentication> Start() {
    // The null storage is given its type because a bare nullptr would fit both shared_ptr
    // constructors of VyxAuthentication and be ambiguous.
    return std::make_unique<VyxAuthentication>(Sender(server.Host()), server.options().gameId,
                                               std::shared_ptr<IVyxStorage>());
  }
  // Steps the routine until it yields a bool, fails, or uses up wallLimit in real seconds.
  Outcome Run(const BoolRoutine& routine, double wallLimit = 15) {
    Outcome out;
    // The last argument asks whether the current value is a bool at all, not whether it is true:
    // As gives a pointer, so a yielded false stops the run as well.
    const auto run = engine::testing::RunRoutine(
        *routine,
        [&] {
          // The real pause gives the server's threads time to answer, while the world moves on by
          // 0.01 seconds for each step.
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          world.Step(0.01);
        },
        {.seconds = wallLimit}, [&] { return static_cast<bool>(routine->Current().As<bool>()); });
    out.error = run.error;
    out.steps = run.steps;
    // Read only after a stop on a bool, since TypedCurrent would also give false for a value that
    // is no bool.
    if (run.stopped) out.result = routine->TypedCurrent();
    // ADD_FAILURE does not leave the function, so the caller still gets the outcome with an empty
    // result.
    if (run.outOfTime) ADD_FAILURE() << "the sign-in did not end";
    return out;
  }

  // Reads through a new signed storage with the same game id, so it shows what was stored and not
  // what a sign-in object holds in memory.
  std::optional<std::string> FileCopy() {
    auto record = VyxSignedStorage(Util::Storage(), server.options().gameId).Load(kName);
    if (!record) return std::nullopt;
    return record->Data();
  }
  // A record without data reads as an empty string, which is what the tests compare with when
  // nothing should be kept.
  std::string BackupCopy() {
    return VyxPrefStoreStorage(VyxCredentialsStorage::BACKUP_PREFIX).Load(kName)->Data().value_or("");
  }
  std::string FilePath() const { return Loom3D::Paths::ApplicationDataPath() + "/" + kName; }
  // The exact text both copies must hold. It is compared as a string, so the order of the keys and
  // the null facebook_id count too. The vyx_id is the game id given to the constructor, not
  // something from the server's answer.
  std::string Issued() const {
    const auto& c = server.options().credentials;
    return "{\"vyx_id\":\"" + server.options().gameId + "\",\"user_id\":\"" + c.userId + "\",\"device_id\":\"" +
           c.deviceId + "\",\"password\":\"" + c.password + "\",\"facebook_id\":null}";
  }
  // ASSERT_EQ returns from this helper only; a test that calls it goes on after a failure.
  void SignInOnce() {
    auto auth = Start();
    ASSERT_EQ(Run(auth->Authenticate(VyxAuthentication::DEFAULT_TIMEOUT)).result, true);
  }

  // Declared first so that the temporary folder is made before the world, client and server and
  // removed after them.
  engine::TempDataRoot root;
  engine::TestWorld world;
  engine::HttpClient client;
  ServiceLogRecorder log;
  PlatformServer server;
};

// Covers both ways into Authenticate: with no stored copy it sends one request and fills both
// copies, and a second object on the same folder then signs in without the server.
TEST_F(AuthenticationTest, FirstStartSignsInOverTheNetworkAndTheNextFromDisk) {
  auto first = Start();
  EXPECT_FALSE(first->IsAuthenticated());
  // Before any sign-in the ids and the password are absent, and the context shows them as empty
  // strings.
  auto before = first->GetUserContext();
  EXPECT_EQ(before->GetUserId(), "");
  EXPECT_EQ(before->GetDeviceId(), "");
  EXPECT_EQ(before->GetPassword(), "");

  Outcome out = Run(first->Authenticate(VyxAuthentication::DEFAULT_TIMEOUT));
  ASSERT_EQ(out.result, true) << (out.error ? engine::ExceptionMessage(out.error) : "");
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/devices");
  EXPECT_FALSE(seen[0].signedRequest);
  EXPECT_TRUE(first->IsAuthenticated());
  EXPECT_EQ(first->GetUserContext()->GetUserId(), server.options().credentials.userId);
  EXPECT_EQ(FileCopy(), Issued());
  EXPECT_EQ(BackupCopy(), Issued());
  // The file holds the password, so its mode must be exactly 0600: read and write for the owner
  // and nothing for group or others.
  EXPECT_EQ(std::filesystem::status(FilePath()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  auto next = Start();
  Outcome again = Run(next->Authenticate(VyxAuthentication::DEFAULT_TIMEOUT));
  EXPECT_EQ(again.result, true);
  EXPECT_EQ(again.steps, 1);  // yields at its first step
  // Still the one request of the first start, which shows that the second sign-in came from disk.
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(next->GetUserContext()->GetDeviceId(), server.options().credentials.deviceId);
  EXPECT_EQ(next->Credentials().vyx_id, server.options().gameId);
}

// Damages one copy or both after a good sign-in and checks that the next start repairs them. While
// one copy is good no request is needed; with both bad the sign-in goes to the server again.
TEST_F(AuthenticationTest, EachCopyRestoresTheOtherAndDamagedCopiesAreSetAside) {
  enum class Damage { DeleteFile, DeleteBackup, GarbageFile, TamperedFile, BackupNotJson, BothBad };
  for (Damage damage : {Damage::DeleteFile, Damage::DeleteBackup, Damage::GarbageFile, Damage::TamperedFile,
                        Damage::BackupNotJson, Damage::BothBad}) {
    SCOPED_TRACE(static_cast<int>(damage));
    // Logout clears both copies, so each round signs in afresh and starts from two good ones.
    Start()->Logout();
    SignInOnce();
    // Taken after the round's own sign-in, so the later comparison counts only what the repair
    // costs.
    const std::size_t requests = server.RequestCount();
    VyxPrefStoreStorage prefs(VyxCredentialsStorage::BACKUP_PREFIX);
    switch (damage) {
      case Damage::DeleteFile: std::filesystem::remove(FilePath()); break;
      case Damage::DeleteBackup: prefs.Delete(kName); break;
      case Damage::GarbageFile: std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << "\x01\x02garbage"; break;
      case Damage::TamperedFile: {
        // Loaded from the unsigned storage and saved back there with its old metadata, so the
        // changed text is not signed again.
        auto raw = Util::Storage()->Load(kName);
        std::string text = *raw->Data();
        // Both ids have 11 characters, so only the content changes and not the length. The text
        // must contain the server's device id: with no match, replace throws out_of_range.
        text.replace(text.find("device-0001"), 11, "device-9999");
        Util::Storage()->Save(kName, VyxRichData(text, raw->SharedMetaData()));
        break;
      }
      case Damage::BackupNotJson: prefs.Save(kName, "{not json", -1); break;
      case Damage::BothBad:
        std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << "garbage";
        // Valid JSON, but an array and not an object, so passing the parser alone must not make it
        // credentials.
        prefs.Save(kName, "[1,2]", -1);
        break;
    }
    auto auth = Start();
    Outcome out = Run(auth->Authenticate(VyxAuthentication::DEFAULT_TIMEOUT));
    ASSERT_EQ(out.result, true) << (out.error ? engine::ExceptionMessage(out.error) : "");
    EXPECT_EQ(auth->GetUserContext()->GetDeviceId(), server.options().credentials.deviceId);
    // Only BothBad adds a request. With a count of 1 before the damage, it ends at 2 and the other
    // cases stay at 1.
    EXPECT_EQ(server.RequestCount(), requests + (damage == Damage::BothBad ? 1u : 0u));
    EXPECT_EQ(FileCopy(), Issued());
    EXPECT_EQ(BackupCopy(), Issued());
    // A deleted file leaves nothing to set aside, and a bad backup does not touch the file, so
    // just these three cases expect the renamed copy.
    const bool fileSetAside = damage == Damage::GarbageFile || damage == Damage::TamperedFile || damage == Damage::BothBad;
    EXPECT_EQ(std::filesystem::exists(FilePath() + ".unreadable"), fileSetAside);
    if (fileSetAside) {
      // The copy set aside may still contain the password, so it needs the same 0600 mode as the
      // file.
      EXPECT_EQ(std::filesystem::status(FilePath() + ".unreadable").permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // A bad backup is kept as a preference record under the same suffix, with its text unchanged.
    if (damage == Damage::BackupNotJson) {
      EXPECT_EQ(prefs.Load(std::string(kName) + ".unreadable")->Data(), "{not json");
    }
    // Removed so that the next round's check does not find this round's copy. Removing a file that
    // is not there is no error.
    std::filesystem::remove(FilePath() + ".unreadable");
  }
  // Nothing secret reaches the log.
  for (const auto& line : log.Lines(Utilities::SeverityId::Warning))
    EXPECT_EQ(line.find(server.options().credentials.password), std::string::npos) << line;
}

// These answers arrive but are no sign-in, so the routine ends with false and without an
// exception. That keeps them apart from the transport failures in the next test.
TEST_F(AuthenticationTest, AnswersThatAreNotCredentialsYieldFalseAndStoreNothing) {
  struct Case {
    const char* name;
    Fault fault;
  };
  // The cases fail at different checks of ImportSignInAnswer: the 401 and the 201 at the status,
  // since only 200 is accepted, the empty body before parsing, and the others when the body is
  // read as credentials.
  const Case cases[] = {
      {"401", Fault{.status = 401}},
      {"empty body", Fault{.body = ""}},
      {"array", Fault{.body = "[1,2,3]"}},
      {"not json", Fault{.body = "<html>"}},
      {"no password", Fault{.body = "{\"user_id\":\"u\",\"device_id\":\"d\"}"}},
      {"object ids", Fault{.body = "{\"user_id\":{},\"device_id\":\"d\",\"password\":\"p\"}"}},
      {"201", Fault{.status = 201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.SetFault("/devices", c.fault);
    auto auth = Start();
    Outcome out = Run(auth->Authenticate(5));
    EXPECT_EQ(out.result, false);
    EXPECT_FALSE(out.error);
    EXPECT_FALSE(auth->IsAuthenticated());
    // The data folder starts empty and no case stores anything, so a single wrong save would show
    // here and in every later round.
    EXPECT_EQ(FileCopy(), std::nullopt);
    EXPECT_EQ(BackupCopy(), "");
  }
}

// Here no usable answer arrives, and the caller must see an exception. A 503 belongs to this
// group, while the 401 of the test before yields false.
TEST_F(AuthenticationTest, TransportFailuresReachTheCallerAndStoreNothing) {
  struct Case {
    const char* name;
    std::string host;
    std::optional<Fault> fault;
  };
  // The stall of 4 seconds outlasts the time-out of 1 second passed below. The last case uses a
  // port where nothing listens, so it needs no fault.
  const Case cases[] = {
      {"time-out", server.Host(), Fault{.stallBeforeAnswer = 4, .sticky = true}},
      {"dropped", server.Host(), Fault{.dropWithinAnswer = true, .sticky = true}},
      {"server error", server.Host(), Fault{.status = 503, .sticky = true}},
      {"no server", "127.0.0.1:" + std::to_string(engine::testing::ClosedPort()), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before has set, because the last case sets no fault of its own.
    server.ClearFaults();
    if (c.fault) server.SetFault("/devices", *c.fault);
    // Built by hand and not with Start, since the host differs from case to case.
    VyxAuthentication auth(Sender(c.host), server.options().gameId, std::shared_ptr<IVyxStorage>());
    Outcome out = Run(auth.Authenticate(1));
    // Must be an ASSERT: rethrowing an empty exception_ptr on the next line is undefined
    // behaviour.
    ASSERT_TRUE(out.error);
    EXPECT_THROW(std::rethrow_exception(out.error), VyxNetworkingRequestFailedException);
    EXPECT_FALSE(auth.IsAuthenticated());
    EXPECT_EQ(FileCopy(), std::nullopt);
    EXPECT_EQ(BackupCopy(), "");
  }
}

TEST_F(AuthenticationTest, SocialSignInAndLogout) {
  auto auth = Start();
  Outcome out = Run(auth->AuthenticateWithFacebook("fb-42", "token-1", 10));
  ASSERT_EQ(out.result, true) << (out.error ? engine::ExceptionMessage(out.error) : "");
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_EQ(seen[0].path, "/devices/facebook/fb-42");
  EXPECT_EQ(seen[0].body, "{\"token\":\"token-1\"}");
  EXPECT_EQ(FileCopy(), Issued());

  // Changes the held user id and saves at once, which the check of the backup below relies on.
  auth->UpdateUserId("merged-user");
  // Only the returned context carries the other id; the held credentials keep "merged-user", as
  // the snapshot shows.
  EXPECT_EQ(auth->GetUserContextForUserId("other")->GetUserId(), "other");
  EXPECT_NE(BackupCopy().find("\"user_id\":\"merged-user\""), std::string::npos);

  auto snapshot = auth->GetUserContext();
  auth->Logout();
  EXPECT_EQ(snapshot->GetUserId(), "merged-user");  // snapshots keep their values
  EXPECT_FALSE(auth->IsAuthenticated());
  // Logout drops the game id together with the user's data.
  EXPECT_EQ(auth->Credentials().vyx_id, std::nullopt);
  EXPECT_EQ(FileCopy(), std::nullopt);
  EXPECT_EQ(BackupCopy(), "");
  Outcome again = Run(auth->Authenticate(10));
  EXPECT_EQ(again.result, true);
  // One request for the social sign-in and one for this, as Logout left no copy to load.
  EXPECT_EQ(server.RequestCount(), 2u);  // over the network again
}

// Separates a load that succeeds from being signed in. The backup alone is enough to load from,
// but its user_id is null, so Authenticate yields true while IsAuthenticated stays false.
TEST_F(AuthenticationTest, AnEmptyUserIdCountsAsSignedInAndDiskYieldsTrueWithoutOne) {
  VyxPrefStoreStorage(VyxCredentialsStorage::BACKUP_PREFIX)
      .Save(kName, "{\"vyx_id\":\"x\",\"user_id\":null,\"device_id\":\"d\",\"password\":null,\"facebook_id\":null}", -1);
  auto auth = Start();
  EXPECT_EQ(Run(auth->Authenticate(10)).result, true);
  EXPECT_FALSE(auth->IsAuthenticated());
  // The stored "x" is not taken over, because loading copies only the device id, user id and
  // password.
  EXPECT_EQ(auth->Credentials().vyx_id, server.options().gameId);  // the held game id stays
  // An empty string is a present value, unlike null, and that is enough to count as signed in.
  auth->UpdateUserId("");
  EXPECT_TRUE(auth->IsAuthenticated());
  EXPECT_EQ(server.RequestCount(), 0u);
}

// Whatever the killed process managed to store, the next start must sign in and leave both copies
// whole.
TEST_F(AuthenticationTest, AProcessKilledAroundTheSignInSignsInAtItsNextStart) {
  // Killed right after the answer was saved, and between the file and the preference copy.
  for (bool betweenCopies : {false, true}) {
    SCOPED_TRACE(betweenCopies);
    // Clears both copies so that the child really has to sign in and save.
    Start()->Logout();
    // Only the forking thread goes on in the child, so the child's requests are answered by the
    // server threads of the parent.
    const pid_t child = ::fork();
    if (child == 0) {
      std::shared_ptr<IVyxStorage> files = std::make_shared<VyxSignedStorage>(Util::Storage(), server.options().gameId);
      // The wrapper sits around the signed file storage, so the child dies once the file is saved
      // and before the backup is written. Without it the child is killed only after Run has
      // returned.
      if (betweenCopies) files = std::make_shared<KillAfterSave>(files);
      auto storage = std::make_shared<VyxCredentialsStorage>(
          files, std::make_shared<VyxPrefStoreStorage>(VyxCredentialsStorage::BACKUP_PREFIX));
      VyxAuthentication auth(Sender(server.Host()), server.options().gameId, storage);
      Run(auth.Authenticate(10));
      ::kill(::getpid(), SIGKILL);
      ::_exit(3);
    }
    // A child forked beside the loopback server's threads can block on a lock one of them
    // held at the fork (seen under the sanitizer build): after a generous wait it is
    // killed, which is still a process killed around the sign-in.
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs. 600 rounds of 100 ms make a wait
    // of about 60 seconds.
    for (int waited = 0; waited < 600 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (ended == 0) {
      ::kill(child, SIGKILL);
      // A blocking wait that collects the killed child and fills status, which the checks below
      // read.
      ended = ::waitpid(child, &status, 0);
    }
    ASSERT_EQ(ended, child);
    // Tells a death by signal from a normal exit, such as one through _exit(3).
    ASSERT_TRUE(WIFSIGNALED(status));
    auto next = Start();
    Outcome out = Run(next->Authenticate(10));
    EXPECT_EQ(out.result, true);
    EXPECT_EQ(next->GetUserContext()->GetPassword(), server.options().credentials.password);
    // Holds for both rounds: when only the file was written, loading it has to restore the backup.
    EXPECT_EQ(FileCopy(), Issued());
    EXPECT_EQ(BackupCopy(), Issued());
  }
}

// The first installed pair stays through a second Init, and only Dispose makes room for a new one.
TEST(VyxFacade, FirstInitStaysUntilDisposed) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  Loom3D::ResetForTests();
  // VYX keeps its state in static members, so anything an earlier test installed has to go first.
  VYX::Dispose();
  // A null sender is accepted here; it is refused only when a sign-in has to be sent.
  auto first = std::make_shared<VyxAuthentication>(nullptr, "first", std::shared_ptr<IVyxStorage>());
  VYX::Init(nullptr, first);
  EXPECT_TRUE(VYX::IsInitialized());
  VYX::Init("second");
  EXPECT_EQ(VYX::Authentication(), first.get());
  VYX::Dispose();
  EXPECT_FALSE(VYX::IsInitialized());
  EXPECT_EQ(VYX::Authentication(), nullptr);
  VYX::Init("second");
  // Init with just a game id builds its own sender and sign-in object, so both must now be there.
  EXPECT_NE(VYX::Authentication(), nullptr);
  EXPECT_NE(VYX::Networking(), nullptr);

  auto cache = VYX::CreateRequestCache(root.Path() + "/qpxcache.3.db");
  cache->Cache("/a", "body", "etag");
  EXPECT_EQ(cache->GetResource("/a"), "body");
  VYX::Dispose();
  Loom3D::ResetForTests();
}

}  // namespace
