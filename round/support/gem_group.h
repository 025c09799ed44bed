#pragma once
// A touching set of one-coloured gems as the round tracks it. The id is built from the
// sorted entity ids ("|3|7|12"), so two groups of the same gems share it whatever order
// they were found in; the items keep the order they were given in (the first one is the
// flood fill's start).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/events/entity_set.h"

class GemGroup {
 public:
  static constexpr int ValidMinNumGems = 3;
  static constexpr int MinSizeBigGemGroup = 8;
  static constexpr int MinSizeMidGemGroup = 4;
  static constexpr int PrimaryIconTarget = 0;

  // Both mark every item as a group item when the group is valid, then build the id.
  explicit GemGroup(std::vector<std::shared_ptr<Entity>> items);
  explicit GemGroup(const EntitySet& items);

  int Size() const { return static_cast<int>(Items.size()); }
  bool IsValid() const { return Items.size() > 2; }
  bool Contains(const std::shared_ptr<Entity>& entity) const;

  std::string Id;
  std::vector<std::shared_ptr<Entity>> Items;

  // The id of a group of these entities.
  static std::string BuildId(const std::vector<std::shared_ptr<Entity>>& items);

  // Makes this a new group of these items, as the constructor would, in the memory the
  // items and the id already hold (ids: scratch for the sorted entity ids).
  void Assign(const std::vector<std::shared_ptr<Entity>>& items, std::vector<std::int32_t>& ids);

 private:
  void MarkAndBuildId();
  static void BuildIdInto(const std::vector<std::shared_ptr<Entity>>& items, std::vector<std::int32_t>& ids,
                          std::string& id);
};
