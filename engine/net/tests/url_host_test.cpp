#include "engine/net/url_host.h"

#include <gtest/gtest.h>

#include "engine/net/http_client.h"

namespace engine {
namespace {

TEST(UrlHost, is_the_lowercase_host_without_user_port_brackets_or_final_dot) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://Analytics.GemRush.INVALID/qmua/w", "analytics.gemrush.invalid"},
      {"http://user:secret@host.example:8080/x?y#z", "host.example"},
      {"https://[::1]:443/", "::1"},
      {"http://example.com./", "example.com"},
      {"http://example.com?q=a/b", "example.com"},
      {"no-scheme.example/path", ""},
  };
  for (const auto& [url, host] : cases) EXPECT_EQ(UrlHost(url), host) << url;
}

TEST(UrlHost, only_invalid_and_the_names_below_it_never_resolve) {
  for (const char* host : {"invalid", "a.invalid", "errors.gemrush.invalid", "x.INVALID", "x.invalid."})
    EXPECT_TRUE(IsNeverResolvedHost(host)) << host;
  for (const char* host : {"", "notinvalid", "invalid.example.com", "example.invalidx", "127.0.0.1"})
    EXPECT_FALSE(IsNeverResolvedHost(host)) << host;
}

TEST(HttpClient, a_reserved_host_fails_at_the_next_poll_without_a_transfer) {
  HttpClient client(nullptr);
  auto request = HttpRequest::Post("https://analytics.gemrush.invalid/qmua/w", "{}", "application/json");
  bool called = false;
  request->SetCompletedCallback([&](HttpRequest&) { called = true; });
  client.Send(request);
  EXPECT_EQ(client.activeCount(), 0u);  // nothing was handed to curl, so nothing is looked up
  client.Poll();
  EXPECT_TRUE(called);
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_NE(request->error().find("analytics.gemrush.invalid"), std::string::npos);
}

}  // namespace
}  // namespace engine
