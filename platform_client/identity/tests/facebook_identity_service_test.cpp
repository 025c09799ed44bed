// The social association against the loopback platform: a plain link, a conflict that
// names the own user, and a merge of platform users with the bounded id list.
#include <gtest/gtest.h>

#include <set>

#include "foundation/routines/single_step_routines.h"
#include "platform_client/identity/facebook_identity_service.h"
#include "platform_client/key_value/tests/platform_rig.h"
#include "platform_client/records/service_log_recorder.h"

namespace {

using platform_testing::Fault;

constexpr const char* kSocialId = "fb-100";
constexpr const char* kPath = "/social/facebook/fb-100";

// Sign-in comes before the service is made, and the service gets the rig's own sender and
// authentication, so VYX's shared sign-in object is not involved.
class FacebookIdentityServiceTest : public ::testing::Test, public PlatformRig {
 protected:
  void SetUp() override {
    SignIn();
    service = std::make_unique<FacebookIdentityService>(sender, authentication);
  }
  // Builds a handler that notes each pair of ids it is asked about and then keeps the given id. An
  // empty asked list therefore shows that the association ended without consulting the handler.
  IdentityMergeHandler Keep(std::string id) {
    return [this, id](const std::string& own, const std::string& other) -> TypedRoutinePtr<std::string> {
      asked.emplace_back(own, other);
      return std::make_shared<YieldFactoryRoutine<std::string>>([id] { return id; });
    };
  }
  // Refusals by the platform are expected as result values, so an error raised by the routine
  // fails the test here.
  std::optional<IdentityResult> Associate(IdentityMergeHandler handler) {
    auto out = Drive(service->AssociateWithFacebook(kSocialId, "token-1", std::move(handler), 10));
    EXPECT_FALSE(out.error) << engine::ExceptionMessage(out.error);
    return out.result;
  }

  std::unique_ptr<FacebookIdentityService> service;
  std::vector<std::pair<std::string, std::string>> asked;
};

TEST_F(FacebookIdentityServiceTest, AnUnlinkedAccountIsAssociatedWithTheSignedInUser) {
  EXPECT_EQ(Associate(Keep("unused")), IdentityResult::AssociationSuccess);
  EXPECT_EQ(server.Endpoints().SocialAccount(kSocialId), std::vector<std::string>{UserId()});
  const auto request = server.Requests().back();
  EXPECT_EQ(request.method, "PUT");
  EXPECT_EQ(request.body, R"({"token":"token-1"})");
  EXPECT_TRUE(request.verified);
  // The ETag is remembered for a plain success too, not only for a conflict.
  EXPECT_TRUE(service->CachedEtag(kPath));
  EXPECT_TRUE(asked.empty());
}

// The handler would keep the other user, so a success with nothing asked shows that the own id in
// first place ended the association before the merge.
TEST_F(FacebookIdentityServiceTest, AConflictNamingTheOwnUserFirstIsASuccessWithoutAMerge) {
  server.Endpoints().LinkSocialAccount(kSocialId, {UserId(), "someone-else"});
  Fault conflict;
  conflict.status = 412;
  conflict.body = R"({"user_ids":[")" + UserId() + R"(","someone-else"]})";
  server.SetFault(kPath, conflict);
  EXPECT_EQ(Associate(Keep("someone-else")), IdentityResult::AssociationSuccess);
  EXPECT_TRUE(asked.empty());
}

TEST_F(FacebookIdentityServiceTest, OtherUsersAreMergedUnderTheKeptIdWhichBecomesTheOwnOne) {
  server.Endpoints().LinkSocialAccount(kSocialId, {"kept-user", "older-user"});
  ServiceLogRecorder log(Utilities::SeverityId::Info);
  // Taken before the call, because a successful merge replaces the signed-in id.
  const std::string own = UserId();
  EXPECT_EQ(Associate(Keep("kept-user")), IdentityResult::MergeSuccess);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(own, std::string("kept-user")));
  // The kept id leads, the own id follows, and the listed kept-user is skipped as already present,
  // which leaves older-user last.
  EXPECT_EQ(server.Endpoints().SocialAccount(kSocialId), (std::vector<std::string>{"kept-user", own, "older-user"}));
  const auto requests = server.Requests();
  const auto& update = requests.back();
  EXPECT_EQ(update.body, R"({"user_ids":["kept-user",")" + own + R"(","older-user"],"token":"token-1"})");
  // Conditional on the ETag the association's answer carried.
  ASSERT_TRUE(service->CachedEtag(kPath));
  EXPECT_EQ(update.headers.Get("If-Match"), service->CachedEtag(kPath));
  EXPECT_EQ(authentication->Credentials().user_id, "kept-user");
  bool logged = false;
  for (const auto& line : log.Lines(Utilities::SeverityId::Info)) logged |= line == "Change to new VYX user: kept-user";
  EXPECT_TRUE(logged);
}

TEST_F(FacebookIdentityServiceTest, ARefusedUpdateIsAMergeErrorAndKeepsTheUser) {
  // Only the update carries user_ids in its body, which tells the two requests apart. The
  // association gets 412 and leads to the merge; the update gets 409, which is not 204 and so
  // becomes a MergeError.
  server.SetHandler(kPath, [](const platform_testing::RecordedRequest& r) {
    return r.body.find("user_ids") != std::string::npos ? platform_testing::Answer{409, "{}"}
                                                        : platform_testing::Answer{412, R"({"user_ids":["kept-user"]})"};
  });
  EXPECT_EQ(Associate(Keep("kept-user")), IdentityResult::MergeError);
  EXPECT_EQ(authentication->Credentials().user_id, UserId());
}

TEST_F(FacebookIdentityServiceTest, ConflictAnswersOfAnotherShapeAreAssociationErrors) {
  // The bodies are an empty list, text that is not JSON, no text, and an object without user_ids.
  // Status 428 takes the same conflict path as the 412 used in the other tests.
  for (const char* body : {R"({"user_ids":[]})", "not json", "", R"({"ids":["a"]})"}) {
    Fault conflict;
    conflict.status = 428;
    conflict.body = body;
    server.SetFault(kPath, conflict);
    EXPECT_EQ(Associate(Keep("x")), IdentityResult::AssociationError) << body;
  }
  EXPECT_TRUE(asked.empty());
}

TEST(FacebookIdentityIds, TheMergedListIsBoundedAndHoldsNoIdTwice) {
  std::vector<std::string> listed;
  // The 70 entries are u0 to u59 followed by u0 to u9 again, and "own" is then put in front. After
  // u5 and own, 48 places remain, which u0 to u48 without u5 fill exactly, so the list stops at
  // 50.
  for (int i = 0; i < 70; ++i) listed.push_back("u" + std::to_string(i % 60));
  listed.insert(listed.begin(), "own");
  const auto ids = FacebookIdentityService::MergedUserIds("u5", "own", listed);
  ASSERT_EQ(ids.size(), FacebookIdentityService::MaxAssociatedUserIds);
  EXPECT_EQ(ids[0], "u5");
  EXPECT_EQ(ids[1], "own");
  EXPECT_EQ(ids[2], "u0");
  std::set<std::string> unique(ids.begin(), ids.end());
  EXPECT_EQ(unique.size(), ids.size());
  // When the kept id is the own id, it appears once, and the listed copy is skipped as well.
  EXPECT_EQ(FacebookIdentityService::MergedUserIds("own", "own", {"own", "b"}), (std::vector<std::string>{"own", "b"}));
}

}  // namespace
