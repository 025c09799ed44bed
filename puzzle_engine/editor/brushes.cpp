#include "puzzle_engine/editor/brushes.h"

#include <algorithm>

bool FilterBrushComponent::Satisfies(const std::shared_ptr<Entity>& e) const {
  if (!e || !rule) return false;
  const auto& types = rule->entityTypes;
  const bool listed = std::find(types.begin(), types.end(), e->type) != types.end();
  switch (rule->filterType) {
    case FilterRule::Type::Allowed: return listed;
    case FilterRule::Type::NotAllowed: return !listed;
    case FilterRule::Type::IsEmpty: return true;
  }
  return false;
}

bool FilterBrushComponent::NeedsReplacement(const std::shared_ptr<Entity>& e) const {
  if (!rule) return false;
  if (!e) return rule->replaceWith.has_value();
  return !Satisfies(e);
}

SimpleBrush::SimpleBrush(Layer l, std::string type, std::string def, std::string config,
                         std::shared_ptr<const engine::Sprite> icon, bool isSpawnable,
                         const std::vector<std::shared_ptr<FilterRule>>& rules)
    : layer(l), typeName(std::move(type)), definition(std::move(def)), configuration(std::move(config)),
      spawnable(isSpawnable) {
  name = typeName + " " + configuration;
  sprite = std::move(icon);
  for (const auto& r : rules) filters.emplace_back(r);
}

BrushGroupClearBrush::BrushGroupClearBrush(const BrushGroup& g) : group(&g) {
  name = "Clear " + g.name;
  sprite = g.sprite;
}

BrushGroup::BrushGroup(std::string groupName, std::shared_ptr<const engine::Sprite> icon,
                       std::vector<std::shared_ptr<Brush>> list)
    : name(std::move(groupName)), sprite(std::move(icon)) {
  SetBrushes(std::move(list));
}

void BrushGroup::SetBrushes(std::vector<std::shared_ptr<Brush>> list) {
  brushes = std::move(list);
  bool anything = std::any_of(brushes.begin(), brushes.end(), [](const auto& b) { return b && b->HasAnythingToClear(); });
  if (anything) brushes.push_back(std::make_shared<BrushGroupClearBrush>(*this));
}

void BrushGroup::MoveDelta(std::int32_t step) {
  const auto count = static_cast<std::int32_t>(brushes.size());
  if (count == 0) {
    selectedIndex = 0;
    return;
  }
  std::int64_t next = static_cast<std::int64_t>(selectedIndex) + step;
  if (next < 0) next = count - 1;
  if (next >= count) next = 0;
  selectedIndex = static_cast<std::int32_t>(next);
}
