/*
 * Keeps a property's one value in value_ behind the indexed container interface, where 0 is the
 * sole valid position. Edits go through InsertItem or SetItem, which apply the property's rules
 * before calling the base container, while the child methods at the end only check the index and
 * read or move value_. Removing and clearing throw, so an old value goes away only by setting
 * another.
 */
#include "foundation/json/s_property.h"

#include "foundation/json/s_object.h"
#include "foundation/json_stream/json_exception.h"

// The base is default-constructed because tokens cannot be copied; the copy starts detached and
// without annotations.
SProperty::SProperty(const SProperty& other) : SContainer(), name_(other.name_) { CopyChildrenFrom(other); }

void SProperty::SetValue(std::unique_ptr<SToken> value) {
  if (!value) value = SValue::CreateNull();
  // A comment given to an empty property is dropped by InsertItem, so value_ stays empty.
  if (!value_)
    InsertItem(0, std::move(value));
  else
    SetItem(0, std::move(value));
}

void SProperty::InsertItem(int, std::unique_ptr<SToken> item) {
  if (item && item->Type() == STokenType::Comment) return;
  if (value_) throw JsonException(std::string(TypeName()) + " cannot have multiple values.");
  ContainerInsertItem(0, std::move(item));
}

std::unique_ptr<SToken> SProperty::RemoveItemAt(int) {
  throw JsonException("Cannot add or remove items from " + std::string(TypeName()) + ".");
}

bool SProperty::RemoveItem(const SToken*) {
  throw JsonException("Cannot add or remove items from " + std::string(TypeName()) + ".");
}

void SProperty::ClearItems() {
  throw JsonException("Cannot add or remove items from " + std::string(TypeName()) + ".");
}

SToken* SProperty::GetItem(int index) const {
  if (index != 0) throw engine::ArgumentOutOfRangeException("index");
  return value_.get();
}

std::unique_ptr<SToken> SProperty::SetItem(int index, std::unique_ptr<SToken> item) {
  if (index != 0) throw engine::ArgumentOutOfRangeException("index");
  // For an unchanged value item is destroyed, the parent is not told, and the null result means
  // nothing was replaced.
  if (IsTokenUnchanged(value_.get(), item.get())) return nullptr;
  auto old = ContainerSetItem(0, std::move(item));
  // Comes after the exchange, so the object is told once the new value is in place.
  if (auto* object = dynamic_cast<SObject*>(Parent())) object->OnPropertyChanged(name_);
  return old;
}

bool SProperty::ContainsItem(const SToken* item) const { return item && value_.get() == item; }

SToken* SProperty::ChildAt(int index) const {
  if (index != 0) throw engine::ArgumentOutOfRangeException("index");
  return value_.get();
}

void SProperty::InsertChild(int index, std::unique_ptr<SToken> child) {
  if (index != 0 || value_) throw engine::ArgumentOutOfRangeException("index");
  value_ = std::move(child);
}

std::unique_ptr<SToken> SProperty::TakeChild(int index) {
  if (index != 0) throw engine::ArgumentOutOfRangeException("index");
  return std::move(value_);
}

std::unique_ptr<SToken> SProperty::ExchangeChild(int index, std::unique_ptr<SToken> child) {
  if (index != 0) throw engine::ArgumentOutOfRangeException("index");
  std::swap(value_, child);
  return child;
}

void SProperty::TakeAllChildren(std::vector<std::unique_ptr<SToken>>& into) {
  if (value_) into.push_back(std::move(value_));
}
