#pragma once
// The desktop's file browser: a panel to choose files to open. The editor's desktop
// form is built with the level editor; tests give a scripted one.
#include <string>
#include <vector>

namespace sdk {

struct FileDialogRequest {
  std::string title;
  std::string startFolder;  // empty: the browser's own choice
  std::string extension;    // without the dot, e.g. "json"; empty: any file
  bool multipleChoice = false;
};

class IFileDialog {
 public:
  virtual ~IFileDialog() = default;
  // The chosen paths; empty when the panel was cancelled.
  virtual std::vector<std::string> OpenFilePanel(const FileDialogRequest& request) = 0;
};

}  // namespace sdk
