#pragma once
// The components most brushes are made of: one that paints an entity and one that
// applies a filter rule.
#include <memory>
#include <string>

#include "puzzle_engine/editor/a_brush.h"
#include "puzzle_engine/level/filter_rule.h"

// Paints the entity that definition followed by configuration names.
class BrushComponent : public ABrushComponent {
 public:
  BrushComponent(std::int32_t layer, std::string definition, std::string configuration, bool spawnable);

  std::string definition;     // one code point or longer
  std::string configuration;  // may be empty

  std::string DefinitionPlusConfiguration() const { return definition + configuration; }
  virtual std::string ToString() const { return DefinitionPlusConfiguration(); }
  // Replaces the cell's entity of this layer; always true.
  bool Paint(IntVector2 cell) override;
};

// Keeps a layer's entity when it matches the rule; otherwise replaces it with the rule's
// replacement (or removes it). A rule with Allowed and no types therefore clears its layer,
// and reports success even on an empty cell. Never spawnable.
class FilterBrushComponent : public ABrushComponent {
 public:
  explicit FilterBrushComponent(std::shared_ptr<FilterRule> rule);

  std::shared_ptr<FilterRule> filterRule;

  // e matches the rule (a missing entity never does).
  bool Matches(const std::shared_ptr<Entity>& e) const;
  // Reads the grid's slot of the rule's layer (the arrays as of the last rebuild).
  bool Paint(IntVector2 cell) override;
};
