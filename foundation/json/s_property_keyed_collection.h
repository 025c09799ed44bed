#pragma once
// The properties of an object: a list in insertion order plus a map from name to
// property (ordinal, case-sensitive), made on the first insertion so that empty objects
// carry none. Finding, adding and validating a name never scans the list.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class SProperty;
class SToken;

class SPropertyKeyedCollection {
 public:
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
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  using NameMap = std::unordered_map<std::string_view, SProperty*, NameHash, std::equal_to<>>;

  std::vector<std::unique_ptr<SToken>> items_;
  std::unique_ptr<NameMap> dictionary_;
};
