#pragma once
// An object: properties in the order they were added, with unique names (compared
// ordinally). Comments given to an object are dropped. Setting a value by name
// replaces an existing property's value in place, or adds the property at the end.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "foundation/json/s_container.h"
#include "foundation/json/s_property.h"
#include "foundation/json/s_property_keyed_collection.h"

class SObject : public SContainer, public JSONObject {
 public:
  using PropertyChangedHandler = std::function<void(SObject& sender, const std::string& propertyName)>;

  SObject() = default;
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, SObject>) explicit SObject(T&& content) {
    SContainer::Add(std::forward<T>(content));
  }
  SObject(const SObject& other);
  ~SObject() override;

  STokenType Type() const override { return STokenType::Object; }
  std::string_view TypeName() const override { return "SObject"; }
  std::unique_ptr<SToken> CloneToken() const override { return std::make_unique<SObject>(*this); }
  void WriteTo(JsonWriter& writer, JsonConverters converters = {}) const override;
  static std::unique_ptr<SObject> Load(JsonReader& reader);

  SToken* Item(const SKey& key) override;
  // The value of the property of that name, or none.
  SToken* operator[](std::string_view propertyName) const;
  SToken* operator[](const char* propertyName) const { return (*this)[std::string_view(propertyName)]; }
  SToken* operator[](const std::string& propertyName) const { return (*this)[std::string_view(propertyName)]; }
  SToken* operator[](int position) { return Item(SKey(position)); }

  // Replaces the value of the property of that name (raising PropertyChanged when it
  // changes), or adds a new property at the end and raises PropertyChanged.
  template <class T>
  void Set(std::string_view propertyName, T&& value);
  void Set(std::string_view propertyName, std::unique_ptr<JSONNode> value) override;

  SProperty* Property(std::string_view name) const { return properties_.Find(name); }
  std::vector<SProperty*> Properties() const;
  std::vector<SToken*> PropertyValues() const;

  // Adds a property; a name that exists already fails with "Can not add property ...".
  using SContainer::Add;
  template <class T>
  void Add(std::string_view propertyName, T&& value) {
    SContainer::Add(std::make_unique<SProperty>(std::string(propertyName), std::forward<T>(value)));
  }
  void Add(std::string_view key, std::unique_ptr<JSONNode> value) override;

  using SToken::Remove;
  bool Remove(std::string_view propertyName) override;
  bool ContainsKey(std::string_view key) const override { return properties_.Contains(key); }
  bool TryGetValue(std::string_view key, SToken*& value) const;
  // The token view of the values is not offered (NotImplementedException); the node
  // view Values() and PropertyValues() give them.
  std::vector<SToken*> TokenValues() const;

  // Handlers notified with the name of a property that was added or whose value changed.
  std::uint64_t AddPropertyChanged(PropertyChangedHandler handler);
  bool RemovePropertyChanged(std::uint64_t handlerId);
  virtual void OnPropertyChanged(const std::string& propertyName);

  // JSONObject.
  JSONNode* Get(std::string_view propertyName) override { return (*this)[propertyName]; }
  bool TryGetValue(std::string_view key, JSONNode*& value) override;
  std::vector<std::string> Keys() const override;
  std::vector<JSONNode*> Values() override;
  int Count() const override { return ChildCount(); }
  void Clear() override { ClearItems(); }
  bool Contains(const JSONNodePair& item) const override;
  bool Remove(const JSONNodePair& item) override;
  void CopyTo(std::span<JSONNodePair> array, int arrayIndex) const override;
  JSONNodePair PairAt(int index) override;
  JSONObject::iterator begin() { return JSONObject::begin(); }
  JSONObject::iterator end() { return JSONObject::end(); }

  void InsertItem(int index, std::unique_ptr<SToken> item) override;
  void ValidateToken(const SToken* o, const SToken* existing) const override;

 protected:
  int ChildCount() const override { return properties_.Count(); }
  SToken* ChildAt(int index) const override { return properties_.At(index); }
  void InsertChild(int index, std::unique_ptr<SToken> child) override { properties_.Insert(index, std::move(child)); }
  std::unique_ptr<SToken> TakeChild(int index) override { return properties_.RemoveAt(index); }
  std::unique_ptr<SToken> ExchangeChild(int index, std::unique_ptr<SToken> child) override {
    return properties_.Set(index, std::move(child));
  }
  void TakeAllChildren(std::vector<std::unique_ptr<SToken>>& into) override { properties_.TakeAll(into); }
  void DropChildren() override { properties_.Clear(); }

 private:
  struct Handlers {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, PropertyChangedHandler>> list;
    std::uint64_t nextId = 1;
  };
  Handlers& EnsureHandlers();

  SPropertyKeyedCollection properties_;
  std::atomic<Handlers*> propertyChanged_{nullptr};
};

GAME_TYPE_NAME(SObject, "SObject")

template <class T>
void SObject::Set(std::string_view propertyName, T&& value) {
  using D = std::remove_cvref_t<T>;
  if (SProperty* existing = Property(propertyName)) {
    if constexpr (stoken_detail::IsForeignNodePtr<D>) {
      Set(propertyName, std::unique_ptr<JSONNode>(std::move(value)));
    } else {
      existing->SetValue(std::forward<T>(value));
    }
    return;
  }
  std::string name(propertyName);
  SContainer::Add(std::make_unique<SProperty>(name, std::forward<T>(value)));
  OnPropertyChanged(name);
}
