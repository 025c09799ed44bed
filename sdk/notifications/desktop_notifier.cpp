/*
 * Shows each notification by starting an external program without waiting for it. The constructor
 * looks the program up once, and Show does nothing further if it was not found. Otherwise Show
 * spawns it and remembers the process id, and CollectEnded reaps finished children at the next
 * Show and on destruction.
 */
#include "sdk/notifications/desktop_notifier.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/runtime/log.h"

extern char** environ;

namespace Zintu::Notifications {
namespace {

bool FindOnPath(const std::string& program) {
  if (program.empty()) return false;
  // A name with a slash is a path and is not searched for, which matches posix_spawnp.
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // An empty entry means the current folder: "/usr/bin::/bin" is tried as /usr/bin, then ".",
    // then /bin.
    if (dir.empty()) dir = ".";
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

}  // namespace

std::string StripControlCharacters(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Without the cast, bytes of multi-byte UTF-8 characters would be negative where char is signed
  // and be dropped as control characters.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
  return out;
}

ProgramNotifier::ProgramNotifier(std::vector<std::string> command) : command_(std::move(command)) {
  installed_ = !command_.empty() && FindOnPath(command_[0]);
  if (!installed_) {
    engine::LogStream::Instance().Warning("No desktop notifier '" + (command_.empty() ? std::string() : command_[0]) +
                                          "' is installed; notifications are not shown");
  }
}

ProgramNotifier::~ProgramNotifier() { CollectEnded(); }

std::vector<std::string> ProgramNotifier::DefaultCommand() {
  std::vector<std::string> words;
  if (const char* configured = std::getenv("GAME_NOTIFIER")) {
    std::string_view text(configured);
    // Each round takes one word, and runs of spaces add no empty ones: "show  -u low" gives three
    // words. Quotes have no meaning here, so a word cannot contain a space.
    while (!text.empty()) {
      const std::size_t start = text.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      const std::size_t end = text.find(' ', start);
      words.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
  }
  if (words.empty()) words.emplace_back("notify-send");
  return words;
}

bool ProgramNotifier::Show(const std::string& title, const std::string& body) {
  CollectEnded();
  if (!installed_) return false;  // warned once when made
  std::vector<std::string> words = command_;
  // Ends the options, so a title that starts with a dash is read as text.
  words.emplace_back("--");
  words.push_back(StripControlCharacters(title));
  words.push_back(StripControlCharacters(body));
  std::vector<char*> argv;
  // The pointers go into words, which must not grow or go away before the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The error number is returned, not left in errno. Success means the program was started, not
  // that it showed anything.
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    engine::LogStream::Instance().Warning("Could not start the notifier '" + command_[0] + "': " + std::strerror(error));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void ProgramNotifier::CollectEnded() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // A result of 0 means still running and keeps the id; ECHILD means there is no such child left
    // to wait for.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace Zintu::Notifications
