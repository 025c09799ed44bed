/*
 * Checks which game server addresses are accepted and in what form, and what a refusal leads to.
 * The first test hands addresses straight to AcceptedBaseUrl, which returns the address to use or
 * nothing plus a reason. The second goes through the environment variables, where a refusal must
 * give unusable settings and a log line. Those variables belong to the whole process, so the test
 * clears them at its end.
 */
#include "economy/backend/backend_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/runtime/log_capture.h"

namespace {

TEST(BackendSettings, only_https_or_loopback_http_with_at_most_a_port_after_the_host_is_accepted) {
  struct Case {
    const char* url;
    const char* accepted;  // nullptr: refused
    const char* why;
  };
  const Case cases[] = {
      {"https://game.example.org/", "https://game.example.org", ""},
      {"https://game.example.org:8443/api", "https://game.example.org:8443/api", ""},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080", ""},
      {"http://localhost", "http://localhost", ""},
      {"http://[::1]:9000/", "http://[::1]:9000", ""},
      {"http://game.example.org", nullptr, "plain http is used only to a loopback host"},
      {"http://127.0.0.1.example.org", nullptr, "plain http is used only to a loopback host"},
      {"ftp://127.0.0.1", nullptr, "only https, or plain http to a loopback host"},
      {"http://127.0.0.1@game.example.org", nullptr, "user info"},
      {"http://[::1]x.example.invalid", nullptr, "only a port may follow the host"},
      {"http://[::1]:80x.example.invalid", nullptr, "only a port may follow the host"},
      {"https://[::1", nullptr, "no closing bracket"},
      {"http://127.0.0.1:/", nullptr, "port is not a number"},
      {"https://:443", nullptr, "names no host"},
      {"https:///api", nullptr, "names no host"},
      {"https://game.example.org/\n", nullptr, "control character"},
  };
  for (const Case& c : cases) {
    std::string why;
    auto accepted = BackendSettings::AcceptedBaseUrl(c.url, &why);
    if (c.accepted) {
      EXPECT_EQ(accepted, std::string(c.accepted)) << c.url << ": " << why;
    } else {
      EXPECT_EQ(accepted, std::nullopt) << c.url;
      // Looks for part of the reason only, so the words around it are free to change.
      EXPECT_NE(why.find(c.why), std::string::npos) << c.url << ": " << why;
    }
  }
}

TEST(BackendSettings, a_refused_address_is_logged_once_with_why_and_leaves_the_settings_unusable) {
  ::setenv("GAME_BACKEND_URL", "http://10.0.0.7:8080\n[Info] forged", 1);
  ::setenv("GAME_BACKEND_KEY", "key", 1);
  engine::LogCapture log;
  EXPECT_FALSE(BackendSettings::FromBuildAndEnvironment().Usable());
  // Reading the same address again must refuse it again without adding a second log line.
  EXPECT_FALSE(BackendSettings::FromBuildAndEnvironment().Usable());
  // The line break inside the address is logged as a backslash and an n, so the refused text
  // cannot begin a log line of its own.
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            (std::vector<std::string>{"[Backend] The game server address 'http://10.0.0.7:8080\\n[Info] forged' is "
                                      "refused: it holds user info, a query, a fragment, a space or a control "
                                      "character; no call is sent."}));
  ::setenv("GAME_BACKEND_URL", "http://10.0.0.7:8080", 1);
  EXPECT_FALSE(BackendSettings::FromBuildAndEnvironment().Usable());
  // A different address is reported anew, which brings the count from one to two.
  ASSERT_EQ(log.Count(engine::LogType::Error), 2u);
  EXPECT_NE(log.Messages(engine::LogType::Error)[1].find("plain http is used only to a loopback host"),
            std::string::npos);
  ::unsetenv("GAME_BACKEND_URL");
  ::unsetenv("GAME_BACKEND_KEY");
}

}  // namespace
