#pragma once
// Shows one notification on the desktop. The program notifier starts the desktop's
// notifier program directly (GAME_NOTIFIER split at spaces, else "notify-send"), never
// through a shell, with the title and body as separate arguments after "--".
#include <string>
#include <sys/types.h>
#include <vector>

namespace Zintu::Notifications {

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  virtual bool Show(const std::string& title, const std::string& body) = 0;
};

// Control characters (below 0x20 and 0x7F) removed.
std::string StripControlCharacters(const std::string& text);

class ProgramNotifier : public DesktopNotifier {
 public:
  explicit ProgramNotifier(std::vector<std::string> command = DefaultCommand());
  ~ProgramNotifier() override;
  ProgramNotifier(const ProgramNotifier&) = delete;
  ProgramNotifier& operator=(const ProgramNotifier&) = delete;

  static std::vector<std::string> DefaultCommand();
  // False when the program is not installed (warned once, when the notifier is made).
  bool Show(const std::string& title, const std::string& body) override;
  bool Installed() const { return installed_; }

 private:
  void CollectEnded();
  std::vector<std::string> command_;
  bool installed_ = false;
  std::vector<pid_t> running_;
};

}  // namespace Zintu::Notifications
