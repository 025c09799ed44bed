/*
 * Builds the editor's brushes out of components and keeps them in groups with a current index. A
 * SimpleBrush carries one entity component followed by filters, while the clearing brushes carry
 * filters alone. A BrushGroup fills its list first and then creates a BrushGroupClearBrush, which
 * searches that list for a layer to clear and joins it only if it found one. The clear brush
 * points back to its group without owning it, so the group has to outlive any use of that brush.
 */
#include "puzzle_engine/editor/brushes.h"

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

std::shared_ptr<FilterRule> ClearRule(Layer layer) { return FilterRule::Create(layer, std::nullopt); }

}  // namespace

SimpleBrush::SimpleBrush(Layer layer, const std::string& brushName, std::string definition, std::string configuration,
                         SpritePtr brushSprite, const FilterRules& filters)
    : SimpleBrush(layer, brushName, std::move(definition), std::move(configuration), std::move(brushSprite), false,
                  filters) {}

SimpleBrush::SimpleBrush(Layer layer, const std::string& brushName, std::string definition, std::string configuration,
                         SpritePtr brushSprite, bool spawnable, const FilterRules& filters)
    : ABrush(brushName + " " + configuration, std::move(brushSprite)) {
  // Has to come before the filters: Component() casts the front entry to a BrushComponent without
  // checking its type.
  AddBrushComponents({std::make_shared<BrushComponent>(static_cast<std::int32_t>(layer), std::move(definition),
                                                       std::move(configuration), spawnable)});
  for (const auto& rule : filters)
    if (rule) brushComponents.push_back(std::make_shared<FilterBrushComponent>(rule));
}

// The pointers are borrowed from brushComponents and last only as long as the brush keeps those
// components.
std::vector<FilterBrushComponent*> SimpleBrush::Filters() const {
  std::vector<FilterBrushComponent*> filters;
  for (const auto& c : brushComponents)
    if (auto* f = dynamic_cast<FilterBrushComponent*>(c.get())) filters.push_back(f);
  return filters;
}

std::shared_ptr<SimpleBrush> SimpleBrush::Create(Layer layer, const std::string& brushName,
                                                 const std::string& definition, const std::string& configuration,
                                                 const FilterRules& filters) {
  const std::string path = "Entities/" + brushName;
  AssetHandle<EntityView> view;
  if (!AssetLoader::TryLoad<EntityView>(path, ".blueprint", view) || !view) {
    engine::Log::Error(engine::Format("Could not load {0}", path));
    return nullptr;
  }
  SpritePtr picture;
  // Takes the first non-null sprite, so a list of null, A, B gives A. A blueprint with a
  // SpriteView whose sprites are all null yields no picture, because the renderer is looked at
  // only when there is no SpriteView.
  if (auto sprites = view->GetComponentInChildren<SpriteView>(true)) {
    for (const auto& s : sprites->sprites)
      if (s) {
        picture = s;
        break;
      }
  } else if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true)) {
    picture = renderer->sprite;
  }
  return std::make_shared<SimpleBrush>(layer, brushName, definition, configuration, picture, false, filters);
}

std::shared_ptr<SimpleBrush> SimpleBrush::CreateSimpleItem(const std::string& brushName, const std::string& definition) {
  return Create(Layer::Item, brushName, definition, "", {ClearRule(Layer::Cover)});
}

ClearBrush::ClearBrush(SpritePtr brushSprite) : ABrush("ClearBrush", std::move(brushSprite)) {
  // The Flying layer is not in the list, so this brush has no rule for it.
  for (Layer layer : {Layer::Field, Layer::Item, Layer::Cover})
    brushComponents.push_back(std::make_shared<FilterBrushComponent>(ClearRule(layer)));
}

std::string BrushGroupClearBrush::NameFor(const std::string& groupName) {
  std::smatch match;
  // The first group of the pattern is greedy, so the last occurrence is cut out:
  // "StoneBrushGroupRed" becomes "Clear StoneRed". A name without the word is kept whole, as in
  // "Clear Stone".
  if (!std::regex_match(groupName, match, BRUSHGROUP_REGEX)) return "Clear " + groupName;
  return "Clear " + match[1].str() + match[3].str();
}

BrushGroupClearBrush::BrushGroupClearBrush(BrushGroup& group)
    : ABrush(NameFor(group.name), group.sprite), brushGroup(&group) {
  TrySetComponent();
}

void BrushGroupClearBrush::TrySetComponent() {
  // The first component found is kept for good, which makes repeated calls from Paint cheap.
  if (!brushComponents.empty() || !brushGroup) return;
  for (const auto& brush : brushGroup->brushes) {
    // Once appended, this brush is itself in the list it searches.
    if (!brush || brush.get() == this) continue;
    for (const auto& component : brush->brushComponents) {
      if (!dynamic_cast<BrushComponent*>(component.get())) continue;
      auto clear = std::make_shared<FilterBrushComponent>(ClearRule(component->GetLayer()));
      // Copies the fade layer too, so switching from the painting brush to the clear brush keeps
      // the same layer visible.
      clear->layerIdForFadeSortingLayers = component->layerIdForFadeSortingLayers;
      brushComponents.push_back(std::move(clear));
      // One layer is enough: for a group that paints items and filters covers, the clear brush
      // removes just the item.
      return;
    }
  }
}

bool BrushGroupClearBrush::Paint(IntVector2 cell) {
  TrySetComponent();
  return ABrush::Paint(cell);
}

BrushGroup::BrushGroup(std::string groupName, SpritePtr groupSprite, std::vector<std::shared_ptr<ABrush>> list)
    : name(std::move(groupName)), sprite(std::move(groupSprite)), brushes(std::move(list)) {
  // Runs in the body because the clear brush reads name, sprite and brushes through the reference
  // to this group.
  AppendClearBrush();
}

BrushGroup::BrushGroup(std::string groupName, SpritePtr groupSprite, std::shared_ptr<ABrush> brush)
    : BrushGroup(std::move(groupName), std::move(groupSprite), std::vector<std::shared_ptr<ABrush>>{std::move(brush)}) {}

void BrushGroup::AppendClearBrush() {
  auto clear = std::make_shared<BrushGroupClearBrush>(*this);
  if (!clear->brushComponents.empty()) brushes.push_back(std::move(clear));
}

void BrushGroup::SetBrushes(std::vector<std::shared_ptr<ABrush>> list) {
  // The old clear brush goes away with the old list, so a new one is built for the new brushes.
  brushes = std::move(list);
  AppendClearBrush();
  MoveDelta(0);
}

std::shared_ptr<ABrush> BrushGroup::CurrentBrush() const {
  // The index can be -1 after MoveToLast on an empty group, so both ends are checked.
  if (brushes.empty() || index < 0 || index >= static_cast<std::int32_t>(brushes.size())) return nullptr;
  return brushes[static_cast<std::size_t>(index)];
}

void BrushGroup::MoveDelta(std::int32_t delta) {
  const auto count = static_cast<std::int64_t>(brushes.size());
  // The sum is made in 64 bits so that a large delta cannot overflow. Stepping past an end lands
  // on the opposite end rather than carrying the remainder: with four brushes, 3 + 1 gives 0, 0 -
  // 1 gives 3, and 2 + 5 gives 0.
  std::int64_t next = static_cast<std::int64_t>(index) + delta;
  if (next < 0) next = count - 1;
  if (next >= count) next = 0;
  // With no brushes, wrapping below zero yields -1, which is stored as 0.
  index = static_cast<std::int32_t>(next < 0 ? 0 : next);
}
