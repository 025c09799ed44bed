#pragma once
// The level editor's brushes as board features offer them: groups with a clear brush,
// simple brushes that paint one entity, and the filter rules a brush checks before it
// paints a cell. The painting itself belongs to the level editor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/level/filter_rule.h"
#include "puzzle_engine/level/layer.h"

class BrushGroup;

class Brush {
 public:
  virtual ~Brush() = default;
  std::string name;
  std::shared_ptr<const engine::Sprite> sprite;
  // Whether the brush paints anything that a clear brush could remove.
  virtual bool HasAnythingToClear() const { return false; }
};

// Applies one filter rule when a brush paints a cell.
class FilterBrushComponent {
 public:
  explicit FilterBrushComponent(std::shared_ptr<FilterRule> r) : rule(std::move(r)) {}
  std::shared_ptr<FilterRule> rule;

  // The entity in the rule's layer satisfies the rule (a missing entity satisfies none).
  bool Satisfies(const std::shared_ptr<Entity>& entityInLayer) const;
  // The cell's entity in the rule's layer is to be replaced (by replaceWith, or removed
  // when there is none).
  bool NeedsReplacement(const std::shared_ptr<Entity>& entityInLayer) const;
};

class SimpleBrush : public Brush {
 public:
  Layer layer = Layer::Field;
  std::string typeName;
  std::string definition;
  std::string configuration;
  bool spawnable = false;
  std::vector<FilterBrushComponent> filters;

  SimpleBrush(Layer l, std::string type, std::string def, std::string config, std::shared_ptr<const engine::Sprite> icon,
              bool isSpawnable, const std::vector<std::shared_ptr<FilterRule>>& rules);
  SimpleBrush(Layer l, std::string type, std::string def, std::string config, std::shared_ptr<const engine::Sprite> icon,
              const std::vector<std::shared_ptr<FilterRule>>& rules)
      : SimpleBrush(l, std::move(type), std::move(def), std::move(config), std::move(icon), false, rules) {}
  bool HasAnythingToClear() const override { return true; }
};

// Removes what the group's brushes paint.
class BrushGroupClearBrush : public Brush {
 public:
  explicit BrushGroupClearBrush(const BrushGroup& group);
  const BrushGroup* group = nullptr;
};

class BrushGroup {
 public:
  BrushGroup(const BrushGroup&) = delete;
  BrushGroup& operator=(const BrushGroup&) = delete;
  std::string name;
  std::shared_ptr<const engine::Sprite> sprite;
  std::vector<std::shared_ptr<Brush>> brushes;
  std::int32_t selectedIndex = 0;

  // Keeps the three and appends the group's clear brush when it has anything to clear.
  BrushGroup(std::string groupName, std::shared_ptr<const engine::Sprite> icon, std::vector<std::shared_ptr<Brush>> list);
  // Replaces the brushes (and the clear brush) in place.
  void SetBrushes(std::vector<std::shared_ptr<Brush>> list);
  // Moves the selection by step, wrapping at both ends (0 only re-validates it).
  void MoveDelta(std::int32_t step);
};
