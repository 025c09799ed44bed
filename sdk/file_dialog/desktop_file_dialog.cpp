/*
 * Runs an external program with the request as its arguments, reads its standard output through a
 * pipe until it ends, and turns the lines into paths. The call blocks until the program has
 * exited.
 */
#include "sdk/file_dialog/desktop_file_dialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace sdk {

std::optional<DesktopFileDialog> DesktopFileDialog::FromEnvironment() {
  const char* program = std::getenv(kProgramVariable);
  if (!program || !*program) return std::nullopt;
  return DesktopFileDialog(program);
}

std::vector<std::string> DesktopFileDialog::OpenFilePanel(const FileDialogRequest& request) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the pipe's write end; the copy must come before the
  // original ends are closed.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  std::vector<std::string> words{program_, request.title, request.startFolder, request.extension};
  if (request.multipleChoice) words.push_back("--multiple");
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or the read below would never see the end of the
  // output.
  close(pipeEnds[1]);
  std::string output;
  if (error == 0) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
      if (n > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
  }
  close(pipeEnds[0]);
  if (error != 0) return {};
  int status = 0;
  // Waits only after the output is drained: a child blocked on a full pipe would never exit.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Death by signal or a nonzero exit code discards whatever was printed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::vector<std::string> paths;
  std::size_t start = 0;
  // Empty lines are skipped and a last line without a break still counts: "a\r\n\nb" gives a and
  // b.
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.push_back(std::move(line));
    start = end + 1;
  }
  if (!request.multipleChoice && paths.size() > 1) paths.resize(1);
  return paths;
}

}  // namespace sdk
