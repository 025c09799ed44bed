/*
 * Implements position lookup and child hand-over for SArray and SConstructor, plus the SArray
 * operations that accept plain JSONNode pointers. Both classes look items up through PositionItem,
 * so they accept the same keys and differ only in error wording. The JSONNode operations first
 * convert their argument to an SToken and then delegate to the item methods.
 */
#include "foundation/json/s_array.h"

#include "foundation/json/s_constructor.h"

namespace {

SToken* PositionItem(SContainer& container, const SKey& key, const char* kind, const char* expected) {
  switch (key.GetKind()) {
    case SKey::Kind::Position:
      return container.GetItem(key.Position());
    case SKey::Kind::None:
      throw engine::ArgumentNullException("o");
    default:
      throw engine::ArgumentException(std::string("Accessed ") + kind +
                                      " values with invalid key value: " + key.Text() + ". " + expected);
  }
}

}  // namespace

SToken* SArray::Item(const SKey& key) { return PositionItem(*this, key, "SArray", "Array position index expected."); }

void SArray::SetAt(int index, std::unique_ptr<JSONNode> item) { SetItem(index, FromNode(std::move(item))); }

// The cast gives null for a null item and for a node that is not an SToken, so both reach
// IndexOfItem as null.
int SArray::IndexOf(const JSONNode* item) const { return IndexOfItem(dynamic_cast<const SToken*>(item)); }

void SArray::Insert(int index, std::unique_ptr<JSONNode> item) { InsertItem(index, FromNode(std::move(item))); }

bool SArray::Contains(const JSONNode* item) const { return ContainsItem(dynamic_cast<const SToken*>(item)); }

bool SArray::Remove(const JSONNode* item) { return RemoveItem(dynamic_cast<const SToken*>(item)); }

void SArray::CopyTo(std::span<JSONNode*> array, int arrayIndex) const {
  if (array.data() == nullptr) throw engine::ArgumentNullException("array");
  if (arrayIndex < 0) throw engine::ArgumentOutOfRangeException("arrayIndex", "arrayIndex is less than 0.");
  // Index 0 passes even for a zero-length destination, so that copying no children there is not an
  // error.
  if (arrayIndex >= static_cast<int>(array.size()) && arrayIndex != 0)
    throw engine::ArgumentException("arrayIndex is equal to or greater than the length of array.");
  // With 5 slots and arrayIndex 3 there is room for 2, so 3 children throw before anything is
  // written.
  if (ChildCount() > static_cast<int>(array.size()) - arrayIndex)
    throw engine::ArgumentException(
        "The number of elements in the source SArray is greater than the available space from arrayIndex to the "
        "end of the destination array.");
  // The destination receives borrowed pointers; this array still owns the tokens.
  for (int i = 0; i < ChildCount(); ++i) array[arrayIndex + i] = values_[i].get();
}

std::unique_ptr<SToken> SArray::TakeChild(int index) {
  // The index is not checked here, so it must be valid. Moving out leaves a null slot, which the
  // erase removes, shifting later children down by one.
  auto taken = std::move(values_[index]);
  values_.erase(values_.begin() + index);
  return taken;
}

void SArray::TakeAllChildren(std::vector<std::unique_ptr<SToken>>& into) {
  for (auto& v : values_) into.push_back(std::move(v));
  values_.clear();
}

SConstructor::SConstructor(std::string name) : name_(std::move(name)) {
  // Tests the member because the parameter has already been moved from.
  if (name_.empty()) throw engine::ArgumentException("Constructor name cannot be empty.", "name");
}

SConstructor::SConstructor(const SConstructor& other) : SContainer(), name_(other.name_) { CopyChildrenFrom(other); }

SToken* SConstructor::Item(const SKey& key) {
  return PositionItem(*this, key, "SConstructor", "Argument position index expected.");
}

std::unique_ptr<SToken> SConstructor::TakeChild(int index) {
  auto taken = std::move(values_[index]);
  values_.erase(values_.begin() + index);
  return taken;
}

void SConstructor::TakeAllChildren(std::vector<std::unique_ptr<SToken>>& into) {
  for (auto& v : values_) into.push_back(std::move(v));
  values_.clear();
}
