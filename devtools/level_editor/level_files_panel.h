#pragma once
// The editor's own file panel, for a desktop without a file browser program: a title,
// the files of the start folder with the wanted extension (one button each), and a field
// to type any path. PanelFileDialog is the level list's file dialog over it: asked for a
// file it shows the panel and answers "cancelled"; once the developer picks one, the
// editor asks again (retry) and gets that path.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_builder.h"
#include "sdk/file_dialog/i_file_dialog.h"

class LevelFilesPanel : public engine::Copyable<LevelFilesPanel> {
 public:
  engine::Ref<engine::Label> title;
  engine::Ref<engine::GameObject> list;
  engine::Ref<engine::Button> fileTemplate;
  engine::Ref<engine::InputField> pathField;
  engine::Ref<engine::Button> openButton, cancelButton;
  std::function<void(const std::string&)> onChosen;
  std::vector<std::string> shownFiles;  // the listed paths, sorted

  // Lists the folder's files with the extension (no dot; empty: all) and shows the panel.
  void Show(const sdk::FileDialogRequest& request);
  void Hide();
  void Choose(const std::string& path);

  // Builds the (hidden) panel on the canvas.
  static engine::Ref<LevelFilesPanel> Build(engine::UiNode& root);
  // Every file of the folder with the extension, sorted; none for a folder that cannot be read.
  static std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension);
};

class PanelFileDialog : public sdk::IFileDialog {
 public:
  PanelFileDialog(engine::Ref<LevelFilesPanel> panel, std::function<void()> retry);
  std::vector<std::string> OpenFilePanel(const sdk::FileDialogRequest& request) override;

 private:
  engine::Ref<LevelFilesPanel> panel_;
  std::function<void()> retry_;
  std::optional<std::string> chosen_;
};

// The desktop's file dialog when GAME_FILE_DIALOG names one, else the panel's.
std::shared_ptr<sdk::IFileDialog> EditorFileDialog(engine::Ref<LevelFilesPanel> panel, std::function<void()> retry);

GAME_TYPE_NAME(LevelFilesPanel, "LevelFilesPanel")
