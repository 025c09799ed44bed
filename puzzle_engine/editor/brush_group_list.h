#pragma once
// Building a feature's brush group from its view blueprint "Entities/" + type: one brush
// per sprite of the blueprint's sprite list from index 1 (configuration = the index), or
// one brush from its sprite renderer; then the additional brush, then the group's clear
// brush. The group picture is sprite 0 (sprite 1 when 0 is empty), or the renderer's.
// A missing blueprint gives a group with no brushes and no picture.
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/editor/brushes.h"

struct BrushGroupListExtensions {
  using Groups = std::vector<std::shared_ptr<BrushGroup>>;

  static std::shared_ptr<BrushGroup> AddSimpleBrushGroup(Groups& groups, Layer layer, const std::string& type,
                                                         const std::string& definition, const FilterRules& filters);
  static std::shared_ptr<BrushGroup> AddSimpleBrushGroup(Groups& groups, Layer layer, const std::string& type,
                                                         const std::string& definition, bool spawnable,
                                                         const FilterRules& filters);
  static std::shared_ptr<BrushGroup> AddSimpleBrushGroup(Groups& groups, Layer layer, const std::string& type,
                                                         const std::string& definition,
                                                         std::shared_ptr<ABrush> additionalBrush,
                                                         const FilterRules& filters);
  static std::shared_ptr<BrushGroup> AddSimpleBrushGroup(Groups& groups, Layer layer, const std::string& type,
                                                         const std::string& definition, bool spawnable,
                                                         std::shared_ptr<ABrush> additionalBrush,
                                                         const FilterRules& filters);
};
