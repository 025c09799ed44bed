#pragma once
// The sprites, sprite views and entity view blueprints from which the board features build
// their brushes and their editor-only views. One in the editor scene, filled there and
// never changed by code; registered in the board injector by the editor scene's context.
// Names ending in Sprite are single sprites; names ending in SpriteView hold a set.
#include <memory>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/view.h"

class SpriteView;     // board presentation
class HitpointsView;  // board presentation

// The editor-only pictures of single features, filled by those features' own code.
struct ShooterEditorViewConfig {};
// The climbing gems' brushes: a sprite per colour index (0 included) and the spawner's view.
struct ClimbingGemViewConfig {
  engine::Ref<SpriteView> spriteView;
  engine::Ref<EntityView> spawnerBlueprint;
};
// The drop items' pictures: spriteView's sprites by colour (index 0 unused), and the exit's.
struct DropItemEditorViewConfig {
  engine::Ref<SpriteView> spriteView;
  std::shared_ptr<const engine::Sprite> targetSprite;
};
struct JumperEditorViewConfig {};

class LevelEditorViewConfig : public View {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  engine::Ref<EntityView> fluidSpawnerReceiverBlueprint;
  SpritePtr colorBoxBrushGroupSprite;
  engine::Ref<SpriteView> colorBoxSpriteView;
  SpritePtr iceSprite;
  engine::Ref<HitpointsView> backgroundHitpointsView;
  engine::Ref<SpriteView> hiddenShapesSpriteView;
  SpritePtr hiddenShapeBrushGroupSprite;
  engine::Ref<EntityView> portalEntrance;
  engine::Ref<EntityView> portalExit;
  SpritePtr portalBrushGroupSprite;
  engine::Ref<EntityView> emptyFieldBlueprint;
  SpritePtr gemBrushGroupSprite;
  engine::Ref<SpriteView> gemSpriteView;  // its sprites (index = colour) become the gem brushes
  ShooterEditorViewConfig shooter;
  // Copied for each spawner while editing: its first child sprite is the spawner brush
  // group's icon, its child text label shows the spawner id.
  engine::Ref<EntityView> spawnerBlueprint;
  ClimbingGemViewConfig climbingGem;
  engine::Ref<EntityView> heatfieldView;
  engine::Ref<EntityView> heatfieldResetView;
  DropItemEditorViewConfig dropItem;
  SpritePtr gold;
  JumperEditorViewConfig jumper;
  engine::Ref<HitpointsView> DirtHitpointsView;
  engine::Ref<SpriteView> staticBlockerHitpointsView;
  SpritePtr staticBlockerBrushGroupSprite;
  engine::Ref<HitpointsView> strongStaticBlockerHitpointsView;
  SpritePtr strongTricklingBlockerSprite;
  engine::Ref<SpriteView> bombGemSpriteView;
  SpritePtr bombGemBrushGroupSprite;
  engine::Ref<SpriteView> freeMoveGemSpriteView;
  SpritePtr freeMoveGemBrushGroupSprite;
  engine::Ref<SpriteView> lineGemHorizontalSpriteView;
  engine::Ref<SpriteView> lineGemVerticalSpriteView;
  SpritePtr lineGemBrushGroupSprite;
  SpritePtr rainbowSprite;
  SpritePtr addRowOrColumnBrushGroupSprite;
  SpritePtr addRowBrushSprite;
  SpritePtr addColumnBrushSprite;
  SpritePtr clearBrushSprite;
};

GAME_TYPE_NAME(LevelEditorViewConfig, "LevelEditorViewConfig")
