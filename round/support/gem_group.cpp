#include "round/support/gem_group.h"

#include <algorithm>
#include <cstdint>

GemGroup::GemGroup(std::vector<std::shared_ptr<Entity>> items) : Items(std::move(items)) { MarkAndBuildId(); }

GemGroup::GemGroup(const EntitySet& items) : Items(items.items()) { MarkAndBuildId(); }

bool GemGroup::Contains(const std::shared_ptr<Entity>& entity) const {
  return std::find(Items.begin(), Items.end(), entity) != Items.end();
}

std::string GemGroup::BuildId(const std::vector<std::shared_ptr<Entity>>& items) {
  std::vector<std::int32_t> ids;
  ids.reserve(items.size());
  for (const auto& item : items) ids.push_back(item->id);
  std::sort(ids.begin(), ids.end());
  std::string id;
  id.reserve(ids.size() * 4);
  for (std::int32_t value : ids) {
    id += '|';
    id += std::to_string(value);
  }
  return id;
}

void GemGroup::MarkAndBuildId() {
  // Only ever set here: a gem that was once in a valid group stays marked.
  if (IsValid())
    for (const auto& item : Items) item->IsGroupItem = true;
  Id = BuildId(Items);
}
