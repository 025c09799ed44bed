#pragma once
// The level editor's toolbar: its controls (the editor binds the buttons and the two
// callbacks), the arrow keys that step through or reorder the level list, Space between
// edit and play mode, and board touches that end as editor clicks (de-bounced).
// No key does anything while a text field is being edited (InputMode).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/toggle.h"
#include "puzzle_engine/editor/brush_group_panel.h"
#include "puzzle_engine/editor/brushes_list.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/presentation/board_view.h"

class LevelEditorActions : public engine::Component {
 public:
  static constexpr float DOUBLE_TAP_EPSILON = 0.05f;

  // Set in the scene.
  engine::Ref<engine::Button> saveButton, saveAsButton, shareButton, loadFromButton;
  engine::Ref<engine::Button> playButton, editButton;
  engine::Ref<BrushGroupPanel> brushGroupPanel;
  engine::Ref<Brushes> brushesPanel;
  engine::Ref<engine::Dropdown> levelDropdown;
  engine::Ref<engine::Button> newLevelButton, duplicateLevelButton, deleteLvlButton;
  engine::Ref<engine::Button> editLevelIdButton;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Toggle> activeToggle;
  engine::Ref<engine::Button> previousLevelButton, nextLevelButton;
  engine::Ref<engine::Label> levelsLocation;
  engine::Ref<BoardView> Board;
  engine::Ref<engine::GameObject> undoRedoPanel;
  engine::Ref<engine::Button> undoButton, redoButton;
  engine::Ref<engine::Button> copyCodeToClipboardButton;

  std::function<void(std::int32_t)> moveLevel;            // the editor's MoveLevel
  std::function<void(IntVector2)> OnLevelEditorClick;     // the editor's OnClick
  float clickedTime = 0.f;                                // game time of the last accepted click
  engine::Ref<engine::Scrollbar> scrollbar;
  float scrollTo = -1.f;

  // Edit mode shows play and share and lets save act; play mode shows edit. Clears the
  // brush panel's group.
  void UpdateVisibility(bool editMode);
  // One option per id, the value at index, the id field showing that option's text.
  void UpdateLevelDropdown(const std::vector<std::string>& ids, std::int32_t index);
  // Target = value + delta within the list: moves the level while the list is open,
  // else selects it.
  void UpdateOrderOrSwitchItem(std::int32_t delta);

  // The id button opens the (hidden) id field; ending the edit hides it again.
  void Start() override;
  // Arrows, scroll memory, Space, then the frame's ended board touches.
  void Update() override;

 private:
  void RememberScroll();
  void HandleClicks();
  std::vector<engine::Subscription> subscriptions_;
};

GAME_TYPE_NAME(LevelEditorActions, "LevelEditorActions")
