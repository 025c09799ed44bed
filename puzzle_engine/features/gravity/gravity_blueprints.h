#pragma once
// The blueprints of portals and receivers, built with the UI builder and registered as
// resource templates in the current world: "Entities/PortalEntrance" and
// "Entities/PortalExit" (a sprite per pair number), "Entities/FluidSpawnerReceiver"
// (turned to the receiver's direction), and the editor's views with a pair label and, on
// the exit, the line to its entrance.
#include <memory>

#include "engine/core/component.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/features/gravity/gravity_art.h"

// Turns a receiver's view to the way it faces (as the editor turns a spawner's).
class ReceiverDirectionView : public engine::Copyable<ReceiverDirectionView, engine::Component> {
 public:
  void LateUpdate() override;
};
GAME_TYPE_NAME(ReceiverDirectionView, "ReceiverDirectionView")

namespace GravityBlueprints {

void Register(const std::shared_ptr<const GravityArt>& art);
// The editor's portal and receiver views and the portal group's picture.
void FillEditorViewConfig(LevelEditorViewConfig& config, const std::shared_ptr<const GravityArt>& art);

}  // namespace GravityBlueprints
