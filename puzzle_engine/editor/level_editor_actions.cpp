/*
 * Runs the toolbar by polling keys and board touches each frame and passing the results to the
 * buttons, the level dropdown or the editor's callbacks. Start wires the level id field and
 * registers it with InputMode, which makes Update stand still during typing. clickedTime and
 * scrollTo carry state from one frame to the next.
 */
#include "puzzle_engine/editor/level_editor_actions.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui_events/event_system.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/editor/input_mode.h"

namespace {

void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject().activeInHierarchy(); }

// A selected object that holds a text field keeps Space for itself.
bool TextFieldSelected() {
  auto* system = engine::EventSystem::current();
  auto* selected = system ? system->currentSelectedGameObject() : nullptr;
  return selected && selected->GetComponent<engine::InputField>();
}

}  // namespace

void LevelEditorActions::UpdateVisibility(bool editMode) {
  Show(editButton, !editMode);
  Show(playButton, editMode);
  if (saveButton) saveButton->interactable = editMode;
  Show(shareButton, editMode);
  Show(saveAsButton, false);
  Show(loadFromButton, false);
  if (brushGroupPanel) brushGroupPanel->SetBrushGroup(nullptr);
}

void LevelEditorActions::UpdateLevelDropdown(const std::vector<std::string>& ids, std::int32_t index) {
  if (!levelDropdown) return;
  levelDropdown->options.clear();
  for (const auto& id : ids) levelDropdown->options.push_back({id, nullptr});
  // Silent, so refilling the list does not count as the user choosing a level; the caption is then
  // refreshed explicitly.
  levelDropdown->SetValueWithoutNotify(index);
  levelDropdown->RefreshShownValue();
  if (inputField && index >= 0 && index < static_cast<std::int32_t>(ids.size())) inputField->SetTextWithoutNotify(ids[index]);
}

void LevelEditorActions::Start() {
  if (!inputField) return;
  inputField->gameObject().SetActive(false);
  InputMode::RegisterInputField(*inputField);
  subscriptions_.push_back(inputField->onEndEdit.AddListener(
      [this](const std::string&) { inputField->gameObject().SetActive(false); }));
  if (editLevelIdButton)
    subscriptions_.push_back(editLevelIdButton->onClick.AddListener([this] {
      inputField->gameObject().SetActive(true);
      if (auto* system = engine::EventSystem::current()) system->SetSelectedGameObject(&inputField->gameObject());
      inputField->ActivateInputField();
    }));
}

void LevelEditorActions::UpdateOrderOrSwitchItem(std::int32_t delta) {
  if (!levelDropdown) return;
  const std::int32_t target = levelDropdown->value() + delta;
  // No wrap-around: with 5 options and value 4, delta 1 gives 5 and nothing happens.
  if (target < 0 || target >= static_cast<std::int32_t>(levelDropdown->options.size())) return;
  if (levelDropdown->IsExpanded()) {
    if (moveLevel) moveLevel(delta);
  } else {
    levelDropdown->SetValue(target);
  }
}

// While no scrollbar is held, looks for one under the dropdown and gives it the remembered
// position; later frames store its value. A scrollTo of -1 means nothing is remembered yet, so the
// selection decides: value 3 of 12 options gives 1 - 3/12 = 0.75.
void LevelEditorActions::RememberScroll() {
  if (!scrollbar) {
    if (!levelDropdown) return;
    scrollbar = levelDropdown->gameObject().GetComponentInChildren<engine::Scrollbar>();
    if (!scrollbar) return;
    if (scrollTo == -1.f && !levelDropdown->options.empty())
      scrollTo = 1.f - static_cast<float>(levelDropdown->value()) / static_cast<float>(levelDropdown->options.size());
    if (scrollTo != -1.f) scrollbar->SetValue(scrollTo);
    return;
  }
  scrollTo = scrollbar->value();
}

void LevelEditorActions::HandleClicks() {
  if (!OnLevelEditorClick || !Board) return;
  // A copy, so the loop is unaffected if a click handler changes the touch list.
  const std::vector<TouchItem> touches = TouchInput::touches;
  for (const TouchItem& touch : touches) {
    if (touch.phase != engine::TouchPhase::Ended) continue;
    const float now = engine::Time::time();
    // After a click at 10.00 one at 10.03 is dropped and one at 10.06 passes; two touches ending
    // at the same time value give one click.
    if (now <= clickedTime + DOUBLE_TAP_EPSILON) continue;
    clickedTime = now;
    OnLevelEditorClick(Board->GridPositionForScreenPoint(touch.position));
  }
}

void LevelEditorActions::Update() {
  // Leaves before the scroll memory and the clicks too, not just the keys.
  if (InputMode::TextEditMode()) return;
  if (engine::Input::GetKeyUp(engine::KeyCode::DownArrow)) UpdateOrderOrSwitchItem(1);
  if (engine::Input::GetKeyUp(engine::KeyCode::UpArrow)) UpdateOrderOrSwitchItem(-1);
  RememberScroll();
  if (engine::Input::GetKeyUp(engine::KeyCode::Space) && !TextFieldSelected()) {
    // UpdateVisibility shows the edit button in play mode and hides it in edit mode, so its state
    // tells which way to switch.
    if (Shown(editButton)) editButton->onClick.Invoke();
    else if (playButton) playButton->onClick.Invoke();
  }
  HandleClicks();
}
