/*
 * Builds groups and their ids, through the constructors for new groups and through Assign for
 * reused ones. Each path stores the items, marks them if there are at least three, and then builds
 * the id from a sorted copy of their entity ids, so the item order survives. Items must not be
 * null.
 */
#include "round/support/gem_group.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

GemGroup::GemGroup(std::vector<std::shared_ptr<Entity>> items) : Items(std::move(items)) { MarkAndBuildId(); }

GemGroup::GemGroup(const EntitySet& items) : Items(items.items()) { MarkAndBuildId(); }

bool GemGroup::Contains(const std::shared_ptr<Entity>& entity) const {
  return std::find(Items.begin(), Items.end(), entity) != Items.end();
}

std::string GemGroup::BuildId(const std::vector<std::shared_ptr<Entity>>& items) {
  std::vector<std::int32_t> ids;
  std::string id;
  BuildIdInto(items, ids, id);
  return id;
}

// The bar before each number keeps different sets apart: 1 and 23 give |1|23, while 12 and 3 give
// |12|3.
void GemGroup::BuildIdInto(const std::vector<std::shared_ptr<Entity>>& items, std::vector<std::int32_t>& ids,
                           std::string& id) {
  ids.clear();
  ids.reserve(items.size());
  for (const auto& item : items) ids.push_back(item->id);
  std::sort(ids.begin(), ids.end());
  id.clear();
  id.reserve(ids.size() * 4);
  // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars has room.
  char digits[16];
  for (std::int32_t value : ids) {
    id += '|';
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    id.append(digits, written.ptr);
  }
}

// The argument must not be this group's own Items, because a vector cannot be assigned a range of
// itself.
void GemGroup::Assign(const std::vector<std::shared_ptr<Entity>>& items, std::vector<std::int32_t>& ids) {
  Items.assign(items.begin(), items.end());
  if (IsValid())
    for (const auto& item : Items) item->IsGroupItem = true;
  BuildIdInto(Items, ids, Id);
}

void GemGroup::MarkAndBuildId() {
  // Only ever set here: a gem that was once in a valid group stays marked.
  if (IsValid())
    for (const auto& item : Items) item->IsGroupItem = true;
  std::vector<std::int32_t> ids;
  BuildIdInto(Items, ids, Id);
}
