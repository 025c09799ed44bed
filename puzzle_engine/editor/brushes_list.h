#pragma once
// The editor's brush group list: filled once at editor start (the clear group, then every
// wired feature's groups through Events::LevelEditorInitBrushes), one button per group;
// a released letter selects the next group starting with it.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/editor/brush_group_button.h"
#include "puzzle_engine/editor/brush_group_panel.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/events/events.h"

class Brushes : public engine::Component {
 public:
  std::vector<std::shared_ptr<BrushGroup>> brushGroups;
  // Set in the scene.
  engine::Ref<BrushGroupPanel> brushGroupPanel;
  engine::Ref<BrushGroupButton> template_;  // "template" in the scene; copied under its parent
  // Injected at Init.
  std::shared_ptr<LevelEditorViewConfig> viewConfig;
  std::shared_ptr<Events> events;

  void Init();
  void SetActiveBrushGroup(std::shared_ptr<BrushGroup> group);
  // Letter keys (released this frame, off while text is being edited).
  void Update() override;

  // Among the groups whose name starts with the letter (any case), the one after the
  // selected group when it is among them (wrapping), else the first; null when none.
  static std::shared_ptr<BrushGroup> NextGroupForLetter(const std::vector<std::shared_ptr<BrushGroup>>& groups,
                                                        const std::shared_ptr<BrushGroup>& selected, char letter);
};

GAME_TYPE_NAME(Brushes, "Brushes")
