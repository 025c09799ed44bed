#pragma once
// The gem: claims the Item-layer cells of code "o" ("o3" is a blue gem; "o", "o0" and
// anything that is no positive number leave the colour to colour assignment).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/events/board_features.h"

class GemFeature : public Gem {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs

  void OnInitItem(const std::shared_ptr<Entity>& e) override;
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) override;

  // Makes the entity a gem of the colour its configuration names.
  static void Configure(const std::shared_ptr<Entity>& e);
  // An Item-layer brush over the fields and covers a gem may lie on.
  static std::shared_ptr<SimpleBrush> CreateBrush(const std::string& type, const std::string& definition,
                                                  std::int32_t color, std::shared_ptr<const engine::Sprite> sprite,
                                                  bool spawnable = false);

 private:
  GAME_INJECT(Gem, levelEditorViewConfig)
};

GAME_TYPE_NAME(GemFeature, "GemFeature")
