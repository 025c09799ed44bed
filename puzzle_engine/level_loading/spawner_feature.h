#pragma once
// The spawner: claims the Field-layer cells of code "s". Its configuration is the
// spawner id (the spawning set it draws from), optionally ":" and a direction letter
// ("s2:l"); an id that is missing, no number or negative gives 0, any other direction
// text gives Down. Library spawner kinds derive from this class.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/events/board_features.h"
#include "puzzle_engine/level/spawning_set.h"
#include "puzzle_engine/presentation/board_view.h"

class SpawnerFeature : public Spawner {
 public:
  LevelEditorViewConfig* levelEditorViewConfig = nullptr;  // only while the level editor runs
  BoardView* boardView = nullptr;                          // none on a board without views
  Pool* pool = nullptr;
  Round* round = nullptr;
  std::shared_ptr<BrushGroup> brushGroup;

  void OnInitField(const std::shared_ptr<Entity>& e) override;
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) override;
  void OnLevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets) override;
  // A spawner cell shows a copy of the editor's spawner view with its id, turned by its direction.
  void OnLevelEditorInitField(const std::shared_ptr<Entity>& e) override;
  bool OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) override;

  // Refills brushGroup with one Field-layer brush per spawning set (configuration = the set's
  // id, the type's view blueprint sprites in turn, the cell's item and cover cleared) and
  // a clear brush; nothing before the group exists.
  void UpdateBrushGroup(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets, const std::string& type,
                        const std::string& definition);

  static void ConfigureEntity(const std::shared_ptr<Entity>& e);
  // ":l", ":r", ":u", ":d"; empty for any other value.
  static std::string DirectionToString(Direction direction);
  // Left 270 degrees, Right 90, Up 180, Down (and any other) 0.
  static float RotationOf(Direction direction);
  // Turns a spawner's view to its direction; nothing without a view or a spawning component.
  static void RotateViewFromDirection(const std::shared_ptr<Entity>& e);

 private:
  std::shared_ptr<const engine::Sprite> SpawnerIcon() const;

  GAME_INJECT(Spawner, levelEditorViewConfig, boardView, pool, round)
};

// Serves the dispatcher's gem and spawner with these features, objectives with their
// icons from the board's assets and the swap rule with the board's view (the board's
// set-up does this before it first asks for the dispatcher).
void BindBoardFeatures();

GAME_TYPE_NAME(SpawnerFeature, "SpawnerFeature")
