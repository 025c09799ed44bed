/*
 * Connects a question that must be answered at once with a panel the developer answers later.
 * OpenFilePanel shows the panel and returns an empty list; a click on a listed file or on Open
 * reaches Choose, whose onChosen callback stores the path and runs the retry, and the repeated
 * OpenFilePanel call then returns it. The path is kept only while that retry runs.
 */
#include "devtools/level_editor/level_files_panel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/game_object.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/editor/testing/editor_panels.h"
#include "sdk/file_dialog/desktop_file_dialog.h"

std::vector<std::string> LevelFilesPanel::FilesIn(const std::string& folder, const std::string& extension) {
  std::vector<std::string> files;
  std::error_code error;
  if (folder.empty()) return files;
  // The error_code overloads turn an unreadable folder into an empty list instead of an exception.
  // A failed is_regular_file only skips its entry, since increment sets the code anew.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (!extension.empty() && it->path().extension() != "." + extension) continue;
    files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void LevelFilesPanel::Show(const sdk::FileDialogRequest& request) {
  if (title) title->text = request.title;
  shownFiles = FilesIn(request.startFolder, request.extension);
  // Rows of the last showing go first; the template is a child of the same list and must survive,
  // as the new rows are copied from it.
  if (list)
    for (auto* child : list->transform().children())
      if (&child->gameObject() != &fileTemplate->gameObject()) engine::Object::Destroy(&child->gameObject());
  if (fileTemplate && list)
    for (const std::string& path : shownFiles) {
      auto copy = engine::Instantiate(fileTemplate->gameObject(), &list->transform());
      copy->SetActive(true);
      if (auto label = copy->GetComponentInChildren<engine::Label>()) label->text = std::filesystem::path(path).filename().string();
      // The path is captured by value: the loop variable refers into shownFiles, which the next
      // Show replaces.
      if (auto button = copy->GetComponent<engine::Button>()) button->onClick.AddPersistentListener([this, path] { Choose(path); });
    }
  if (pathField) pathField->SetTextWithoutNotify(request.startFolder.empty() ? std::string() : request.startFolder + "/");
  gameObject().SetActive(true);
}

void LevelFilesPanel::Hide() { gameObject().SetActive(false); }

// Hides before calling back, so a callback that shows the panel again leaves it visible. An empty
// path, as from Open on an empty field, only closes.
void LevelFilesPanel::Choose(const std::string& path) {
  Hide();
  if (!path.empty() && onChosen) onChosen(path);
}

engine::Ref<LevelFilesPanel> LevelFilesPanel::Build(engine::UiNode& root) {
  using P = EditorPanels;
  engine::UiNode box = root.Child("Load Levels").Center(620, 420).Image(P::Panel());
  box.VerticalLayout(6.f, {12, 12, 10, 10});
  auto& panel = box.Add<LevelFilesPanel>();
  box.Child("Title").Text("Load Levels", 26).LayoutSize(-1, 34).Bind(panel.title);
  engine::UiNode files = box.Child("Files").ClipRect().LayoutSize(-1, 250, -1, 1);
  files.VerticalLayout(4.f);
  files.Bind(panel.list);
  P::Button(files, "File", "", 560).Bind(panel.fileTemplate).Active(false);
  engine::UiNode typed = P::Row(box, "Path");
  typed.Child("Field").Image(P::Field()).InputField("path of a levels file", 20).LayoutSize(400, P::kRow - 6, 1, -1)
      .Bind(panel.pathField);
  P::Button(typed, "Open", "Open", 80).Bind(panel.openButton);
  P::Button(typed, "Cancel", "Cancel", 90).Bind(panel.cancelButton);
  LevelFilesPanel* self = &panel;
  panel.openButton->onClick.AddPersistentListener([self] { self->Choose(self->pathField->text()); });
  panel.cancelButton->onClick.AddPersistentListener([self] { self->Hide(); });
  InputMode::RegisterInputField(*panel.pathField);
  box.Active(false);
  return engine::Ref<LevelFilesPanel>(&panel);
}

PanelFileDialog::PanelFileDialog(engine::Ref<LevelFilesPanel> panel, std::function<void()> retry)
    : panel_(std::move(panel)), retry_(std::move(retry)) {
  if (panel_)
    panel_->onChosen = [this](const std::string& path) {
      // The retry must ask within this call: once it returns, the path is dropped and the next
      // question shows the panel.
      chosen_ = path;
      if (retry_) retry_();
      chosen_.reset();
    };
}

std::vector<std::string> PanelFileDialog::OpenFilePanel(const sdk::FileDialogRequest& request) {
  if (chosen_) return {*chosen_};
  if (panel_) panel_->Show(request);
  return {};
}

// With a desktop dialog the panel and the retry go unused.
std::shared_ptr<sdk::IFileDialog> EditorFileDialog(engine::Ref<LevelFilesPanel> panel, std::function<void()> retry) {
  if (auto desktop = sdk::DesktopFileDialog::FromEnvironment()) return std::make_shared<sdk::DesktopFileDialog>(*desktop);
  return std::make_shared<PanelFileDialog>(std::move(panel), std::move(retry));
}
