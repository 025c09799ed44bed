#pragma once
// The desktop's file browser: the program named by GAME_FILE_DIALOG, started directly
// (never through a shell) with the panel's title, start folder and extension as its
// arguments; each line it prints is a chosen path. A program that fails, prints nothing
// or cannot be started means the panel was cancelled.
#include <optional>
#include <string>
#include <vector>

#include "sdk/file_dialog/i_file_dialog.h"

namespace sdk {

class DesktopFileDialog : public IFileDialog {
 public:
  static constexpr const char* kProgramVariable = "GAME_FILE_DIALOG";

  explicit DesktopFileDialog(std::string program) : program_(std::move(program)) {}
  // The dialog of GAME_FILE_DIALOG; none when the variable is unset or empty.
  static std::optional<DesktopFileDialog> FromEnvironment();

  std::vector<std::string> OpenFilePanel(const FileDialogRequest& request) override;
  const std::string& program() const { return program_; }

 private:
  std::string program_;
};

}  // namespace sdk
