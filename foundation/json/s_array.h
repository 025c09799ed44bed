/*
 * Keeps the children of an array token in values_ and offers them both as tree tokens and through
 * the JSONArray node view. Edits such as Add, RemoveAt and Clear go to the shared operations of
 * SContainer, which do the checks and the linking and then call back into the protected hooks here
 * to change values_. The hooks test no index and touch no link, so they must be reached only
 * through those operations.
 */
#pragma once
// An array of tokens; comments are kept as children.
#include "foundation/json/s_container.h"
#include "foundation/json/s_property.h"

class SArray : public SContainer, public JSONArray {
 public:
  SArray() = default;
  // Empty, then the content added by the content rule.
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, SArray>) explicit SArray(T&& content) {
    // A vector of three ints gives three children. Another SArray never gets here, because the
    // constraint leaves it to the copy constructor; passed to Add instead, it is cloned and nested
    // as one child.
    Add(std::forward<T>(content));
  }
  SArray(const SArray& other) : SContainer() { CopyChildrenFrom(other); }
  // The children must go here and not in the base destructor: by then values_ and the overrides
  // that DestroyChildren calls would be gone.
  ~SArray() override { DestroyChildren(); }

  STokenType Type() const override { return STokenType::Array; }
  std::string_view TypeName() const override { return "SArray"; }
  std::unique_ptr<SToken> CloneToken() const override { return std::make_unique<SArray>(*this); }
  void WriteTo(JsonWriter& writer, JsonConverters converters = {}) const override;
  static std::unique_ptr<SArray> Load(JsonReader& reader);

  SToken* Item(const SKey& key) override;
  SToken* operator[](int index) { return GetItem(index); }
  using SToken::operator[];

  using SContainer::Add;
  using SToken::Remove;
  // JSONArray.
  JSONNode* At(int index) override { return GetItem(index); }
  void SetAt(int index, std::unique_ptr<JSONNode> item) override;
  int IndexOf(const JSONNode* item) const override;
  void Insert(int index, std::unique_ptr<JSONNode> item) override;
  void RemoveAt(int index) override { RemoveItemAt(index); }
  void Add(std::unique_ptr<JSONNode> item) override { AddAt(ChildCount(), std::move(item)); }
  void Clear() override { ClearItems(); }
  bool Contains(const JSONNode* item) const override;
  void CopyTo(std::span<JSONNode*> array, int arrayIndex) const override;
  int Count() const override { return ChildCount(); }
  bool Remove(const JSONNode* item) override;
  JSONArray::iterator begin() { return JSONArray::begin(); }
  JSONArray::iterator end() { return JSONArray::end(); }

 protected:
  int ChildCount() const override { return static_cast<int>(values_.size()); }
  SToken* ChildAt(int index) const override { return values_[index].get(); }
  void InsertChild(int index, std::unique_ptr<SToken> child) override {
    values_.insert(values_.begin() + index, std::move(child));
  }
  std::unique_ptr<SToken> TakeChild(int index) override;
  std::unique_ptr<SToken> ExchangeChild(int index, std::unique_ptr<SToken> child) override {
    std::swap(values_[index], child);
    return child;
  }
  void TakeAllChildren(std::vector<std::unique_ptr<SToken>>& into) override;
  void DropChildren() override { values_.clear(); }

 private:
  TokenList values_;
};

GAME_TYPE_NAME(SArray, "SArray")

template <class T>
std::unique_ptr<SToken> SProperty::MakeArray(T&& content) {
  // The body has to follow SArray, since make_unique needs the complete type.
  return std::make_unique<SArray>(std::forward<T>(content));
}
