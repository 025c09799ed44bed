#pragma once
// The properties of an object: a list in insertion order plus a map from name to
// property (ordinal, case-sensitive). Finding, adding and validating a name never scans
// more than a few entries: small objects (most of a settings document) compare their
// few names directly, and the map is made once an object outgrows that. The map is one
// open-addressing table of property pointers whose keys are the properties' own names,
// so it costs one allocation and never holds a name of its own.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/json/token_pool.h"

class SProperty;
class SToken;

class SPropertyKeyedCollection {
 public:
  using Items = TokenList;

  int Count() const { return static_cast<int>(items_.size()); }
  SToken* At(int index) const { return items_[index].get(); }
  SProperty* PropertyAt(int index) const;

  void Insert(int index, std::unique_ptr<SToken> property);
  std::unique_ptr<SToken> RemoveAt(int index);
  std::unique_ptr<SToken> Set(int index, std::unique_ptr<SToken> property);
  void Clear();
  void TakeAll(std::vector<std::unique_ptr<SToken>>& into);

  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  SProperty* Find(std::string_view name) const;
  bool TryGetValue(std::string_view name, SProperty*& property) const {
    property = Find(name);
    return property != nullptr;
  }

 private:
  class NameTable {
   public:
    SProperty* Find(std::string_view name) const;
    void Insert(SProperty* property);
    void Erase(std::string_view name);
    void Rebuild(const Items& items);

   private:
    size_t SlotOf(std::string_view name) const;  // the slot holding the name, or an empty one
    std::unique_ptr<SProperty*[]> slots_;
    size_t capacity_ = 0;  // a power of two, or zero
    size_t size_ = 0;
  };

  static constexpr int kScanLimit = 8;

  Items items_;
  std::unique_ptr<NameTable> dictionary_;
};
