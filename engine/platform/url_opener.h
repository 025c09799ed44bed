#pragma once
// Opens web addresses with the desktop's opener program ("xdg-open" unless configured).
// The program is started directly with the address as its last argument, never through a
// shell, so nothing in an address is ever run; only http and https addresses are handed on.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An http or https address (scheme in any case) with a host, and no space or control
// character anywhere.
bool IsOpenableUrl(std::string_view url);
// Why an address is not openable, none when it is.
std::optional<std::string> WhyNotOpenable(std::string_view url);

class UrlOpener {
 public:
  // command: the program (looked up on PATH when it has no slash) and any leading
  // arguments; the address is added after them.
  explicit UrlOpener(std::vector<std::string> command = DefaultCommand());
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // GAME_URL_OPENER split at spaces (no quoting: it is never given to a shell), else xdg-open.
  static std::vector<std::string> DefaultCommand();

  // Starts the opener without waiting for it. False, with a log warning, when the address
  // is refused or the program cannot be started.
  bool Open(const std::string& url);
  // Waits until every opener started so far has ended (tests); ended ones are also
  // collected on every Open.
  void WaitForAll();

  const std::vector<std::string>& command() const { return command_; }

 private:
  void CollectEnded();

  std::vector<std::string> command_;
  std::vector<pid_t> running_;
};

}  // namespace engine
