/*
 * Checks which addresses are accepted, what a started opener receives and what is logged on
 * refusal. The openers are real child processes: a small shell script stands in for the browser
 * and appends its arguments to a record file, which the tests read back. Open does not wait for
 * the child, so each test calls WaitForAll before it looks at that file. The last test takes the
 * same path through the installed platform actions.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/file_io.h"
#include "engine/platform/platform_actions.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"

namespace engine {
namespace {

// A fake opener program that writes each argument it gets on a line of its own, so that a
// test sees exactly the argument vector the opener was started with.
class FakeOpener {
 public:
  // Both paths are built from root, which works because root is declared before them and members
  // are initialised in declaration order.
  FakeOpener() : program(root.Path() + "/fake-opener"), record(root.Path() + "/record.txt") {
    // The script appends, so a second start would show up as extra lines instead of replacing the
    // first.
    WriteAllText(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + record + "'\n");
    // The owner's execute bit is needed for the script to be started as a program.
    chmod(program.c_str(), 0700);
  }
  std::vector<std::string> Arguments() const {
    std::vector<std::string> lines;
    // No record file means that the script never wrote anything, which the refusal tests rely on
    // to see that nothing was started.
    if (!std::filesystem::exists(record)) return lines;
    std::string text = ReadAllText(record), line;
    for (char c : text) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return lines;
  }

  TempDataRoot root;
  std::string program;
  std::string record;
};

TEST(UrlOpener, only_http_and_https_addresses_with_a_host_are_openable) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The refused cases cover the separate rules: wrong scheme, no host, user info with nothing
  // after it, and a space or line break inside an otherwise good address.
  const Case cases[] = {
      {"https://example.org/help?q=1#top", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/", true},
      {"http://user@host:8080/x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"http://user@/x", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"-https://example.org", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(UrlOpener, the_address_reaches_the_opener_as_one_argument_with_shell_characters_untouched) {
  FakeOpener fake;
  UrlOpener opener({fake.program, "--fixed"});
  // Holds a semicolon, a command substitution, backquotes, a pipe and both kinds of quote; a shell
  // on the way would split or change it.
  const std::string url = "https://example.org/a;touch%20x?$(id)&b=`id`|c'\"";
  ASSERT_TRUE(opener.Open(url));
  opener.WaitForAll();
  EXPECT_EQ(fake.Arguments(), (std::vector<std::string>{"--fixed", url}));
}

TEST(UrlOpener, a_refused_address_starts_nothing_and_says_why_on_one_escaped_line) {
  const std::pair<std::string, std::string> cases[] = {
      {"file:///etc/passwd", "Not opening 'file:///etc/passwd': only http and https addresses are opened"},
      {"https://example.org/\n--new-window\x01",
       "Not opening 'https://example.org/\\n--new-window\\x01': it holds a space or a control character"},
      {"https://example.org/\n[Error] forged\r\t",
       "Not opening 'https://example.org/\\n[Error] forged\\r\\t': it holds a space or a control character"},
      {"https://example.org/a b", "Not opening 'https://example.org/a b': it holds a space or a control character"},
      {"https:///path", "Not opening 'https:///path': it names no host"},
  };
  for (const auto& [url, line] : cases) {
    // A new capture and a new opener for each address, so the warning list must hold exactly this
    // case's line.
    LogCapture log;
    FakeOpener fake;
    UrlOpener opener({fake.program});
    EXPECT_FALSE(opener.Open(url));
    // Gives an opener that was started by mistake time to write its record before the check for
    // emptiness.
    opener.WaitForAll();
    EXPECT_TRUE(fake.Arguments().empty());
    EXPECT_EQ(log.Messages(LogType::Warning), (std::vector<std::string>{line})) << url;
  }
}

TEST(UrlOpener, a_missing_opener_program_fails_with_a_warning) {
  LogCapture log;
  UrlOpener opener({"/nonexistent/opener-program"});
  EXPECT_FALSE(opener.Open("https://example.org"));
  EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST(UrlOpener, the_opener_command_comes_from_the_environment_split_at_spaces) {
  ::setenv("GAME_URL_OPENER", "  my-browser   --new-tab ", 1);
  // Leading, repeated and trailing spaces yield no empty words.
  EXPECT_EQ(UrlOpener::DefaultCommand(), (std::vector<std::string>{"my-browser", "--new-tab"}));
  ::unsetenv("GAME_URL_OPENER");
  EXPECT_EQ(UrlOpener::DefaultCommand(), (std::vector<std::string>{"xdg-open"}));
}

TEST(PlatformActions, open_url_goes_through_the_installed_actions_and_the_default_comes_back) {
  FakeOpener fake;
  auto actions = std::make_shared<DefaultPlatformActions>(std::vector<std::string>{fake.program});
  auto previous = Platform::SetActions(actions);
  EXPECT_TRUE(Platform::OpenURL("http://example.org/x"));
  Platform::MoveToBackground();  // nothing to move without a window
  actions->opener().WaitForAll();
  EXPECT_EQ(fake.Arguments(), (std::vector<std::string>{"http://example.org/x"}));
  // Passing null takes the test's actions out of use; the ones found at the start are put back
  // afterwards for later tests.
  Platform::SetActions(nullptr);
  EXPECT_NE(&Platform::Actions(), actions.get());
  Platform::SetActions(previous);
}

}  // namespace
}  // namespace engine
