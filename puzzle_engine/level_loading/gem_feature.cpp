/*
 * Turns item cells with the gem's definition into configured gem entities and offers matching
 * brushes to the level editor. The number in a cell's configuration serves as both colour and
 * sprite index, and the brushes write that same number back. Zero stands for an open colour
 * throughout.
 */
#include "puzzle_engine/level_loading/gem_feature.h"

#include "puzzle_engine/presentation/sprite_views.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<GemFeature>(), true);
}  // namespace

void GemFeature::OnInitItem(const std::shared_ptr<Entity>& e) {
  // Other items are left untouched, so their type stays as it was for another feature to set.
  if (e && e->definition == EntityType::Definitions::Gem) Configure(e);
}

void GemFeature::Configure(const std::shared_ptr<Entity>& e) {
  e->matchable = true;
  e->swappable = false;
  e->canBeReshuffled = true;
  e->trickling = true;
  e->type = EntityType::Gem;
  e->possibleSpawnPosition = true;
  // Without a usable number the fallback 0 applies: "o3" gives 3, "o" gives 0.
  const std::int32_t colour = e->ParseConfiguration(0);
  e->color = static_cast<EntityColor>(colour);
  e->spriteIndex = colour;
  e->colorRemover.targetable = true;
  // Only a gem without a colour of its own is left to smart assignment; a fixed colour must
  // survive it.
  e->needsSmartAssignment = colour == 0;
}

std::shared_ptr<SimpleBrush> GemFeature::CreateBrush(const std::string& type, const std::string& definition,
                                                     std::int32_t color, std::shared_ptr<const engine::Sprite> sprite,
                                                     bool spawnable) {
  std::vector<std::shared_ptr<FilterRule>> rules{
      FilterRule::Create(Layer::Field, std::nullopt, FilterRule::Type::Allowed,
                         {EntityType::BackgroundField, EntityType::HeatField, EntityType::WaterOutlet, EntityType::Water}),
      FilterRule::Create(Layer::Cover, std::nullopt, FilterRule::Type::Allowed,
                         {EntityType::Ice, EntityType::Chain, EntityType::DirtWithItem})};
  // Colour 0 is written as an empty configuration, so the brush yields "o" and not "o0".
  return std::make_shared<SimpleBrush>(Layer::Item, type, definition, color == 0 ? "" : std::to_string(color),
                                       std::move(sprite), spawnable, rules);
}

void GemFeature::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  std::vector<std::shared_ptr<ABrush>> brushes;
  std::shared_ptr<const engine::Sprite> icon;
  if (levelEditorViewConfig) {
    icon = levelEditorViewConfig->gemBrushGroupSprite;
    // The static empty list gives the reference below something lasting to bind to when there is
    // no sprite view.
    static const std::vector<std::shared_ptr<const engine::Sprite>> none;
    const auto& sprites = levelEditorViewConfig->gemSpriteView ? levelEditorViewConfig->gemSpriteView->sprites : none;
    // The position in the sprite list is the colour number. Entry 0 is the gem of open colour and
    // the only one not marked spawnable.
    for (std::size_t c = 0; c < sprites.size(); ++c)
      brushes.push_back(CreateBrush(EntityType::Gem, EntityType::Definitions::Gem, static_cast<std::int32_t>(c),
                                    sprites[c], c > 0));
  }
  // The group is added even without an editor configuration, then with no icon and no brushes.
  brushGroups.push_back(std::make_shared<BrushGroup>("Gem BrushGroup", icon, std::move(brushes)));
}
