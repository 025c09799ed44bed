/*
 * Decides whether an address may be opened and hands it to a separate opener process. Open first
 * collects children that have ended, then checks the address and the command, and only then
 * spawns; each refusal logs a warning and returns false. The ids of started children are kept in
 * running_ until CollectEnded or WaitForAll has waited for them, so that they do not stay behind
 * as zombies.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/runtime/log.h"
#include "engine/runtime/log_text.h"

extern char** environ;

namespace engine {
namespace {

// The prefix must be given in lower case, since only the text is folded. Folding covers A to Z
// alone and so does not depend on the locale.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

// The checks run in the order scheme, characters, host, and the first that fails gives the reason.
std::optional<std::string> WhyNotOpenable(std::string_view url) {
  std::size_t rest;
  if (StartsWithIgnoringCase(url, "https://"))
    rest = 8;
  else if (StartsWithIgnoringCase(url, "http://"))
    rest = 7;
  else
    return "only http and https addresses are opened";
  // The cast matters where char is signed: bytes from 0x80 up would be negative and be taken for
  // control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return "it holds a space or a control character";
  // A host: something before the path, query or fragment that is not only user info.
  const std::size_t end = url.find_first_of("/?#", rest);
  std::string_view authority = url.substr(rest, end == std::string_view::npos ? std::string_view::npos : end - rest);
  // User info ends at the last '@', so "user@host:8080" becomes "host:8080". A leading ':' after
  // that is a port without a host.
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.empty() || authority[0] == ':') return "it names no host";
  return std::nullopt;
}

bool IsOpenableUrl(std::string_view url) { return !WhyNotOpenable(url); }

UrlOpener::UrlOpener(std::vector<std::string> command) : command_(std::move(command)) {}

std::vector<std::string> UrlOpener::DefaultCommand() {
  std::vector<std::string> words;
  if (const char* configured = std::getenv("GAME_URL_OPENER")) {
    std::string_view text(configured);
    while (!text.empty()) {
      // With "  my-browser   --new-tab " the first word runs from 2 to 12; the next pass starts at
      // the spaces after it, and a rest of only spaces ends the loop.
      const std::size_t start = text.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      const std::size_t end = text.find(' ', start);
      words.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
  }
  if (words.empty()) words.emplace_back("xdg-open");
  return words;
}

bool UrlOpener::Open(const std::string& url) {
  CollectEnded();
  if (auto why = WhyNotOpenable(url)) {
    Log::Warning("Not opening '" + EscapedForLog(url) + "': " + *why);
    return false;
  }
  if (command_.empty() || command_[0].empty()) {
    Log::Warning("Not opening '" + EscapedForLog(url) + "': no opener program is set");
    return false;
  }
  // The pointers lead into command_ and the local copy of the address, which both outlive the
  // spawn call. The two extra places are for the address and the closing null.
  std::vector<char*> argv;
  argv.reserve(command_.size() + 2);
  for (std::string& word : command_) argv.push_back(word.data());
  std::string address = url;
  argv.push_back(address.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Returns the error number itself instead of setting errno, hence strerror(error) below.
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Warning("Could not start the opener '" + EscapedForLog(command_[0]) + "': " + std::strerror(error));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void UrlOpener::CollectEnded() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    // WNOHANG gives 0 for a child that is still running, which stays in the list. ECHILD means
    // there is no such child left to wait for, so its id is dropped too.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void UrlOpener::WaitForAll() {
  for (pid_t pid : running_) {
    int status = 0;
    // A signal can interrupt the wait, so it is retried; any other failure moves on to the next
    // child.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  running_.clear();
}

}  // namespace engine
