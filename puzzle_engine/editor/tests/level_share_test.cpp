/*
 * Posts the level list to a local snippet server and checks the three places where the outcome
 * shows: the request received, the address handed to the share service and the alert. Share starts
 * a request that advances while the HTTP client is pumped, and shareRequest becomes empty once the
 * answer has been handled. The token and endpoint come from environment variables, which belong to
 * the whole process, so they are cleared again to keep the tests independent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/net/http_client.h"
#include "engine/net_testing/test_servers.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/editor/alert_view.h"
#include "puzzle_engine/editor/level_editor_levels.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "sdk/share/native_share_service.h"
#include "tools/snippet_server/snippet_server.h"

namespace {

// Stands in for the platform's share dialog and keeps the arguments of ShareUrl in call order;
// image shares are not recorded.
class RecordingShareService : public Zintu::NativeShare::INativeShareService {
 public:
  struct Shared {
    std::string message, url, subject;
  };
  std::vector<Shared> shared;
  void ShareImage(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  void ShareUrl(const std::string& message, const std::string& url, const std::string& subject) override {
    shared.push_back({message, url, subject});
  }
};

// The list model against the loopback snippet service, its HTTP client polled by hand.
class LevelShare : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::ReopenInstance();
    ::unsetenv(LevelEditorLevels::kShareTokenVariable);
    // The server presents a certificate from its own authority, which the client has to trust
    // before an https request can succeed.
    client->AddTrustedCertificates(server.AuthorityPem());
    levels.httpClient = client;
    levels.nativeShareService = share;
    // Replaces the endpoint that levels took from the environment when it was constructed.
    levels.shareEndpoint = server.BaseUrl();
    auto alertObject = engine::GameObject::Create("Alert");
    levels.alertView = alertObject->AddComponent<AlertView>();
    levels.alertView->label = engine::GameObject::Create("AlertText")->AddComponent<engine::Label>();
    // The alert starts hidden, so Alert() is empty until a failure shows it.
    alertObject->SetActive(false);
  }
  void TearDown() override {
    ::unsetenv(LevelEditorLevels::kShareTokenVariable);
    engine::PlayerPrefs::ReopenInstance();
  }

  // Shares and polls until the answer has been handled.
  void ShareAndWait(double limit = 5) {
    // The limit is in seconds and must be longer than the request's own timeout, or the check
    // below fails before the timeout has been reported.
    levels.Share();
    engine::testing::PumpUntil(*client, [&] { return !levels.shareRequest(); }, limit);
    EXPECT_FALSE(levels.shareRequest());
  }
  // A hidden alert counts as empty even if its label still holds an earlier text.
  std::string Alert() const {
    return levels.alertView->gameObject().activeSelf() ? levels.alertView->label->text : std::string();
  }

  // Members are destroyed in reverse order, so levels goes before the client, the server and the
  // world it works with.
  engine::TestWorld world;
  engine::TempDataRoot dataRoot;
  snippet_testing::SnippetServer server;
  std::shared_ptr<engine::HttpClient> client = std::make_shared<engine::HttpClient>(nullptr);
  std::shared_ptr<RecordingShareService> share = std::make_shared<RecordingShareService>();
  LevelEditorLevels levels;
};

}  // namespace

TEST_F(LevelShare, the_list_is_posted_with_its_exact_body_and_headers_and_the_address_shared) {
  ::setenv(LevelEditorLevels::kShareTokenVariable, "tok-123", 1);
  // The token was set after levels had been constructed, so it has to be read when sharing and not
  // stored at construction.
  ShareAndWait();
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/gists");
  EXPECT_EQ(requests[0].headers.at("User-Agent"), "LevelEditorClient");
  EXPECT_EQ(requests[0].headers.at("Authorization"), "token tok-123");
  EXPECT_EQ(requests[0].headers.at("Content-Type"), "application/json; charset=utf-8");
  // The expected body is built by the same functions, so this pins that the serialized list is
  // sent unchanged, under the name used when no file was chosen.
  EXPECT_EQ(requests[0].body, LevelEditorLevels::ShareBody("levels.json", LevelListHelper::Serialize(*levels.List())));
  ASSERT_EQ(share->shared.size(), 1u);
  // The address from the server's answer serves as both message and url.
  EXPECT_EQ(share->shared[0].message, "https://snippets.test/1");
  EXPECT_EQ(share->shared[0].url, "https://snippets.test/1");
  EXPECT_EQ(share->shared[0].subject, "Sharing levels.json");
  EXPECT_EQ(Alert(), "");
}

TEST_F(LevelShare, a_list_from_a_file_is_shared_under_the_files_name_without_a_token_header) {
  levels.Count();  // the bundled list, then a location as Load From leaves it
  // The name shared is the last part of this path, "easy.json"; no file needs to exist there.
  levels.SetSaveLocation(std::string("/tmp/x/easy.json"));
  ShareAndWait();
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // SetUp cleared the token variable, and without a token the header is left out altogether rather
  // than sent empty.
  EXPECT_EQ(requests[0].headers.count("Authorization"), 0u);
  EXPECT_NE(requests[0].body.find("\t\t\"easy.json\":{\n"), std::string::npos);
  ASSERT_EQ(share->shared.size(), 1u);
  EXPECT_EQ(share->shared[0].subject, "Sharing easy.json");
}

// Failures show their text in the alert (never the token), nothing is shared.
TEST_F(LevelShare, failures_and_a_stalled_server_are_shown_in_the_alert) {
  ::setenv(LevelEditorLevels::kShareTokenVariable, "tok-secret", 1);
  struct Case {
    snippet_testing::SnippetFault fault;
    std::string shown;
  };
  // A fault gives the status, the body and a delay in seconds. Status 201 alone is not success:
  // the answer must also be Json with an html_url.
  const std::vector<Case> cases = {
      {{500, std::string(R"({"message":"boom"})"), 0}, "answered 500"},
      {{201, std::string(R"({"id":"1"})"), 0}, "no html_url"},
      {{201, std::string("not json"), 0}, "Json"},
      {{std::nullopt, std::nullopt, 3}, "did not answer in time"},
  };
  // One second is shorter than the three-second stall of the last case and well below the six
  // seconds that ShareAndWait allows.
  levels.shareTimeoutSeconds = 1;
  for (const auto& c : cases) {
    server.SetFault(c.fault);
    // Hidden again for each case, so a text left from the case before cannot pass for this one's.
    levels.alertView->Hide();
    ShareAndWait(6);
    EXPECT_NE(Alert().find(c.shown), std::string::npos) << Alert();
    EXPECT_EQ(Alert().find("tok-secret"), std::string::npos) << Alert();
    EXPECT_TRUE(share->shared.empty());
  }
}

// An empty endpoint and a plain http one are both refused before a request exists, so no pumping
// is needed. The alert names the variable that has to be set.
TEST_F(LevelShare, without_an_https_endpoint_nothing_is_sent) {
  for (const std::string& endpoint : {std::string(), std::string("http://127.0.0.1:1")}) {
    levels.shareEndpoint = endpoint;
    levels.alertView->Hide();
    levels.Share();
    EXPECT_FALSE(levels.shareRequest());
    EXPECT_NE(Alert().find(LevelEditorLevels::kShareEndpointVariable), std::string::npos) << Alert();
  }
  ::setenv(LevelEditorLevels::kShareEndpointVariable, "https://example.test/api", 1);
  // A newly constructed object picks the endpoint up from the environment.
  EXPECT_EQ(LevelEditorLevels().shareEndpoint, "https://example.test/api");
  ::unsetenv(LevelEditorLevels::kShareEndpointVariable);
  EXPECT_TRUE(server.Requests().empty());
}
