/*
 * Builds the nodes that show portals and receivers, in play and in the level editor. Register
 * stores a builder function per path, and each builder holds the shared art, so the pictures live
 * as long as the templates do. FillEditorViewConfig loads by paths that Register fills, so
 * Register has to run first. A receiver's node also gets a component that follows its entity's
 * direction at run time.
 */
#include "puzzle_engine/features/gravity/gravity_blueprints.h"

#include "engine/core/game_object.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "engine/core/quaternion.h"
#include "engine/particles/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

// The direction is read again on each call, so a change to the entity shows without an event.
// While there is no entity or no spawning part, the rotation stays as it is.
void ReceiverDirectionView::LateUpdate() {
  auto view = gameObject().GetComponent<EntityView>();
  if (!view || !view->entity || !view->entity->spawning) return;
  transform().localRotation = engine::Quaternion::Euler(0.f, 0.f, SpawnerFeature::RotationOf(view->entity->spawning->direction));
}

namespace GravityBlueprints {

namespace {
void PortalView(engine::UiNode& root, const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
  auto& renderer = root.Add<engine::SpriteRenderer>();
  // Element 1 belongs to pair 1, since a portal's spriteIndex is its pair number. A list with
  // fewer than two sprites leaves the renderer empty.
  renderer.sprite = sprites.size() > 1 ? sprites[1] : nullptr;
  renderer.sortingLayer = SortingLayerConstants::ZururoDore_Fields;
  root.Add<SpriteView>().sprites = sprites;
  root.Add<BoardEntityView>();
}

// The editor's portal view: its pair label is a world-space text, its exit line a child.
void EditorPortalView(engine::UiNode& root, const std::shared_ptr<const engine::Sprite>& sprite, bool withLine) {
  auto& renderer = root.Add<engine::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingLayer = SortingLayerConstants::ZururoDore_Fields;
  root.Add<BoardEntityView>();
  if (!withLine) return;
  engine::UiNode lineNode = root.Child("Line");
  auto& line = lineNode.Add<engine::LineRenderer>();
  line.startColor = line.endColor = engine::Color{1.f, 1.f, 1.f, 0.9f};
  line.startWidth = line.endWidth = 0.08f;
  // Starts hidden; Portal looks it up with inactive children included and switches it on while a
  // portal brush is in use.
  lineNode.Active(false);
}
}  // namespace

void Register(const std::shared_ptr<const GravityArt>& art) {
  engine::RegisterUiTemplate("Entities/PortalEntrance", "PortalEntrance",
                             [art](engine::UiNode& root) { PortalView(root, art->entrances); });
  engine::RegisterUiTemplate("Entities/PortalExit", "PortalExit",
                             [art](engine::UiNode& root) { PortalView(root, art->exits); });
  // The editor uses element 0 whatever the pair, so the pair number has to come from the label.
  // Both lists need at least one sprite when these builders run.
  engine::RegisterUiTemplate("LevelEditor/PortalEntrance", "PortalEntrance",
                             [art](engine::UiNode& root) { EditorPortalView(root, art->entrances[0], false); });
  engine::RegisterUiTemplate("LevelEditor/PortalExit", "PortalExit",
                             [art](engine::UiNode& root) { EditorPortalView(root, art->exits[0], true); });
  engine::RegisterUiTemplate("Entities/FluidSpawnerReceiver", "FluidSpawnerReceiver", [art](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = art->receiver;
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Fields;
    root.Add<BoardEntityView>();
    root.Add<ReceiverDirectionView>();
  });
}

void FillEditorViewConfig(LevelEditorViewConfig& config, const std::shared_ptr<const GravityArt>& art) {
  AssetHandle<EntityView> blueprint;
  // Each config field is written only after a successful load, so a failed load keeps the earlier
  // value.
  if (AssetLoader::TryLoad<EntityView>("LevelEditor/PortalEntrance", ".blueprint", blueprint))
    config.portalEntrance = blueprint;
  if (AssetLoader::TryLoad<EntityView>("LevelEditor/PortalExit", ".blueprint", blueprint)) config.portalExit = blueprint;
  if (AssetLoader::TryLoad<EntityView>("Entities/FluidSpawnerReceiver", ".blueprint", blueprint))
    config.fluidSpawnerReceiverBlueprint = blueprint;
  config.portalBrushGroupSprite = art->portalGroup;
}

}  // namespace GravityBlueprints
