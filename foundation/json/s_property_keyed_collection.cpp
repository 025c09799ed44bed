/*
 * Stores an object's properties in a list and, once there are more than kScanLimit, also in a hash
 * table for lookup by name. The list owns the properties; the table holds bare pointers and reads
 * its keys from them, so each edit must change both and a property must leave the table while it
 * is still alive. The table stays when the list shrinks again and goes only with Clear or TakeAll.
 */
#include "foundation/json/s_property_keyed_collection.h"

#include <functional>

#include "foundation/json/s_property.h"

// Needs a capacity above zero and at least one empty slot, or the probe would not end. With 32
// slots the mask is 31, so a hash of 70 starts at slot 6.
size_t SPropertyKeyedCollection::NameTable::SlotOf(std::string_view name) const {
  size_t mask = capacity_ - 1;
  size_t i = std::hash<std::string_view>()(name) & mask;
  while (slots_[i] && slots_[i]->Name() != name) i = (i + 1) & mask;
  return i;
}

SProperty* SPropertyKeyedCollection::NameTable::Find(std::string_view name) const {
  if (capacity_ == 0) return nullptr;
  return slots_[SlotOf(name)];
}

void SPropertyKeyedCollection::NameTable::Insert(SProperty* property) {
  // At most half full, so that probes stay short and always end.
  if ((size_ + 1) * 2 > capacity_) {
    // Starts at 32 slots; the 17th name makes 34 > 32 and doubles them to 64. size_ restarts at 0
    // because the inserts below count every entry again.
    size_t grown = capacity_ ? capacity_ * 2 : 32;
    auto old = std::move(slots_);
    size_t oldCapacity = capacity_;
    slots_ = std::make_unique<SProperty*[]>(grown);
    capacity_ = grown;
    size_ = 0;
    for (size_t i = 0; i < oldCapacity; ++i)
      if (old[i]) Insert(old[i]);
  }
  size_t at = SlotOf(property->Name());
  if (!slots_[at]) ++size_;
  slots_[at] = property;
}

void SPropertyKeyedCollection::NameTable::Erase(std::string_view name) {
  if (capacity_ == 0) return;
  size_t mask = capacity_ - 1;
  size_t hole = SlotOf(name);
  if (!slots_[hole]) return;
  slots_[hole] = nullptr;
  --size_;
  // Moves later entries of the probe run back so that none is cut off from its home.
  for (size_t i = (hole + 1) & mask; slots_[i]; i = (i + 1) & mask) {
    size_t home = std::hash<std::string_view>()(slots_[i]->Name()) & mask;
    // An entry may stay only if its home lies after the hole and up to i, going round the end.
    // With hole 5 and i 7, home 5 moves and home 6 stays; with hole 30 and i 1, home 29 moves and
    // home 31 stays.
    bool mustMove = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    if (mustMove) {
      slots_[hole] = slots_[i];
      slots_[i] = nullptr;
      hole = i;
    }
  }
}

void SPropertyKeyedCollection::NameTable::Rebuild(const Items& items) {
  for (const auto& item : items) Insert(static_cast<SProperty*>(item.get()));
}

SProperty* SPropertyKeyedCollection::PropertyAt(int index) const {
  return static_cast<SProperty*>(items_[index].get());
}

void SPropertyKeyedCollection::Insert(int index, std::unique_ptr<SToken> property) {
  auto* p = static_cast<SProperty*>(property.get());
  if (items_.empty()) items_.reserve(4);
  items_.insert(items_.begin() + index, std::move(property));
  if (dictionary_) {
    // The ninth property builds the table from the whole list, which already contains it.
    dictionary_->Insert(p);
  } else if (Count() > kScanLimit) {
    dictionary_ = std::make_unique<NameTable>();
    dictionary_->Rebuild(items_);
  }
}

std::unique_ptr<SToken> SPropertyKeyedCollection::RemoveAt(int index) {
  if (dictionary_) dictionary_->Erase(PropertyAt(index)->Name());
  auto taken = std::move(items_[index]);
  items_.erase(items_.begin() + index);
  return taken;
}

std::unique_ptr<SToken> SPropertyKeyedCollection::Set(int index, std::unique_ptr<SToken> property) {
  auto* old = PropertyAt(index);
  auto* replacement = static_cast<SProperty*>(property.get());
  if (dictionary_) {
    // Erasing first matters when both share a name: the other order would erase the replacement.
    dictionary_->Erase(old->Name());
    dictionary_->Insert(replacement);
  }
  std::swap(items_[index], property);
  return property;
}

void SPropertyKeyedCollection::Clear() {
  dictionary_.reset();
  items_.clear();
}

void SPropertyKeyedCollection::TakeAll(std::vector<std::unique_ptr<SToken>>& into) {
  dictionary_.reset();
  for (auto& item : items_) into.push_back(std::move(item));
  items_.clear();
}

SProperty* SPropertyKeyedCollection::Find(std::string_view name) const {
  if (dictionary_) return dictionary_->Find(name);
  for (const auto& item : items_) {
    auto* p = static_cast<SProperty*>(item.get());
    if (p->Name() == name) return p;
  }
  return nullptr;
}
