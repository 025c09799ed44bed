/*
 * Collects the brush groups at editor start and passes the user's choice on to the panel. Init has
 * to run first: it fills the list and then makes buttons from it, so groups added to the list
 * afterwards get no button. Clicks and letter keys both end in SetActiveBrushGroup, and the panel
 * alone remembers which group is selected.
 */
#include "puzzle_engine/editor/brushes_list.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/kernel/injector.h"

void Brushes::Init() {
  if (!events) events = Injector::Get<Events>();
  if (!viewConfig) viewConfig = Injector::Get<LevelEditorViewConfig>();
  const auto clearSprite = viewConfig ? viewConfig->clearBrushSprite : nullptr;
  brushGroups.push_back(
      std::make_shared<BrushGroup>("Clear BrushGroup", clearSprite, std::make_shared<ClearBrush>(clearSprite)));
  // Listeners receive the list itself and add their groups during this call, before the buttons
  // are made.
  if (events) events->LevelEditorInitBrushes(brushGroups);
  // Without a template there are no buttons, but the letter keys still work on the filled list.
  if (!template_) return;
  auto* parent = template_->transform().parent();
  for (const auto& group : brushGroups) {
    auto copy = engine::Instantiate(template_->gameObject(), parent);
    if (auto button = copy->GetComponent<BrushGroupButton>())
      button->Show(group, [this](std::shared_ptr<BrushGroup> g) { SetActiveBrushGroup(std::move(g)); });
  }
}

void Brushes::SetActiveBrushGroup(std::shared_ptr<BrushGroup> group) {
  if (brushGroupPanel) brushGroupPanel->SetBrushGroup(std::move(group));
}

std::shared_ptr<BrushGroup> Brushes::NextGroupForLetter(const std::vector<std::shared_ptr<BrushGroup>>& groups,
                                                        const std::shared_ptr<BrushGroup>& selected, char letter) {
  std::vector<std::shared_ptr<BrushGroup>> matching;
  for (const auto& g : groups)
    if (g && !g->name.empty() &&
        std::tolower(static_cast<unsigned char>(g->name[0])) == std::tolower(static_cast<unsigned char>(letter)))
      matching.push_back(g);
  if (matching.empty()) return nullptr;
  // Null groups were left out above, so a null selection is not found and gives the first match.
  // With Apple, Anvil and Box, the letter A goes from Apple to Anvil, from Anvil back to Apple,
  // and from Box to Apple.
  const auto at = std::find(matching.begin(), matching.end(), selected);
  if (at == matching.end()) return matching.front();
  return std::next(at) == matching.end() ? matching.front() : *std::next(at);
}

void Brushes::Update() {
  if (InputMode::TextEditMode()) return;
  for (int k = static_cast<int>(engine::KeyCode::A); k <= static_cast<int>(engine::KeyCode::Z); ++k) {
    if (!engine::Input::GetKeyUp(static_cast<engine::KeyCode>(k))) continue;
    const auto selected = brushGroupPanel ? brushGroupPanel->brushGroup : nullptr;
    // The key code is used directly as the character, which relies on letter key codes matching
    // character codes; case does not matter. Without a match the selection stays as it is.
    if (auto group = NextGroupForLetter(brushGroups, selected, static_cast<char>(k))) SetActiveBrushGroup(group);
    return;  // only the first released letter counts
  }
}
