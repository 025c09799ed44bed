#pragma once
// The brushes board features offer to the level editor, and the groups the editor's brush
// panel shows them in.
//
//   SimpleBrush           one entity (a BrushComponent) plus one filter per rule
//   ClearBrush            clears Field, Item and Cover of a cell
//   BrushGroupClearBrush  clears the layer its group's brushes paint
//   BrushGroup            a named, pictured list of brushes with a current index
#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "puzzle_engine/editor/a_brush.h"
#include "puzzle_engine/editor/brush_components.h"
#include "puzzle_engine/level/filter_rule.h"
#include "puzzle_engine/level/layer.h"

using FilterRules = std::vector<std::shared_ptr<FilterRule>>;

class SimpleBrush : public ABrush {
 public:
  // Named name + " " + configuration (an empty configuration keeps the blank); paints
  // definition + configuration in the layer, then applies each rule in order. The short
  // form is not spawnable.
  SimpleBrush(Layer layer, const std::string& name, std::string definition, std::string configuration,
              SpritePtr sprite, const FilterRules& filters);
  SimpleBrush(Layer layer, const std::string& name, std::string definition, std::string configuration,
              SpritePtr sprite, bool spawnable, const FilterRules& filters);

  // A brush pictured by the view blueprint "Entities/" + name: the first sprite of its
  // sprite list, else its sprite renderer's. None (and the error "Could not load
  // Entities/<name>") when the blueprint is missing. Not spawnable.
  static std::shared_ptr<SimpleBrush> Create(Layer layer, const std::string& name, const std::string& definition,
                                             const std::string& configuration, const FilterRules& filters);
  // An item brush that also removes any cover on the cell.
  static std::shared_ptr<SimpleBrush> CreateSimpleItem(const std::string& name, const std::string& definition);

  // The entity component (first) and the filter components after it.
  BrushComponent& Component() const { return static_cast<BrushComponent&>(*brushComponents.front()); }
  std::vector<FilterBrushComponent*> Filters() const;
};

class ClearBrush : public ABrush {
 public:
  explicit ClearBrush(SpritePtr sprite);
};

class BrushGroup;

class BrushGroupClearBrush : public ABrush {
 public:
  // "(?i)" (any letter case) is the regex's icase flag here: std::regex has no inline flags.
  static constexpr const char* BRUSHGROUP_PATTERN = "(?i)(.*)(Brushgroup)(.*)";
  static inline const std::regex BRUSHGROUP_REGEX{std::string(BRUSHGROUP_PATTERN).substr(4), std::regex::icase};

  // "Clear " + the group's name without its last "brushgroup" (any case).
  explicit BrushGroupClearBrush(BrushGroup& group);

  BrushGroup* brushGroup = nullptr;

  // Tries again to find its component first: brushes may have joined the group since.
  bool Paint(IntVector2 cell) override;
  // Takes the first BrushComponent of the group's brushes and clears its layer (only
  // while it has no component yet).
  void TrySetComponent();
  static std::string NameFor(const std::string& groupName);
};

class BrushGroup {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  // Keeps the three, then appends the group's clear brush when it found something to clear.
  BrushGroup(std::string name, SpritePtr sprite, std::vector<std::shared_ptr<ABrush>> brushes);
  BrushGroup(std::string name, SpritePtr sprite, std::shared_ptr<ABrush> brush);
  BrushGroup(const BrushGroup&) = delete;
  BrushGroup& operator=(const BrushGroup&) = delete;

  std::string name;
  SpritePtr sprite;
  std::vector<std::shared_ptr<ABrush>> brushes;
  std::int32_t index = 0;  // the current brush

  // The brush at index; null for an empty group.
  std::shared_ptr<ABrush> CurrentBrush() const;
  // index += delta, wrapping below 0 to the last and past the last to 0 (0 only repairs
  // an index out of range).
  void MoveDelta(std::int32_t delta);
  void MoveNext() { MoveDelta(1); }
  void MovePrevious() { MoveDelta(-1); }
  void MoveToFirst() { index = 0; }
  void MoveToLast() { index = static_cast<std::int32_t>(brushes.size()) - 1; }

  // A feature rebuilding its group: the new brushes and a new clear brush for them, the
  // index kept when still in range, else back to 0.
  void SetBrushes(std::vector<std::shared_ptr<ABrush>> list);

 private:
  void AppendClearBrush();
};
