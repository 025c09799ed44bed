#include "foundation/json/s_property_keyed_collection.h"

#include "foundation/json/s_property.h"

SProperty* SPropertyKeyedCollection::PropertyAt(int index) const { return static_cast<SProperty*>(items_[index].get()); }

void SPropertyKeyedCollection::Insert(int index, std::unique_ptr<SToken> property) {
  if (!dictionary_) dictionary_ = std::make_unique<NameMap>();
  auto* p = static_cast<SProperty*>(property.get());
  dictionary_->erase(std::string_view(p->Name()));
  dictionary_->emplace(std::string_view(p->Name()), p);
  items_.insert(items_.begin() + index, std::move(property));
}

std::unique_ptr<SToken> SPropertyKeyedCollection::RemoveAt(int index) {
  if (dictionary_) dictionary_->erase(std::string_view(PropertyAt(index)->Name()));
  auto taken = std::move(items_[index]);
  items_.erase(items_.begin() + index);
  return taken;
}

std::unique_ptr<SToken> SPropertyKeyedCollection::Set(int index, std::unique_ptr<SToken> property) {
  if (!dictionary_) dictionary_ = std::make_unique<NameMap>();
  auto* old = PropertyAt(index);
  auto* replacement = static_cast<SProperty*>(property.get());
  // The key views the property's own name, so the entry is remade for the new property.
  dictionary_->erase(std::string_view(old->Name()));
  dictionary_->emplace(std::string_view(replacement->Name()), replacement);
  std::swap(items_[index], property);
  return property;
}

void SPropertyKeyedCollection::Clear() {
  items_.clear();
  if (dictionary_) dictionary_->clear();
}

void SPropertyKeyedCollection::TakeAll(std::vector<std::unique_ptr<SToken>>& into) {
  if (dictionary_) dictionary_->clear();
  for (auto& item : items_) into.push_back(std::move(item));
  items_.clear();
}

SProperty* SPropertyKeyedCollection::Find(std::string_view name) const {
  if (!dictionary_) return nullptr;
  auto it = dictionary_->find(name);
  return it == dictionary_->end() ? nullptr : it->second;
}
