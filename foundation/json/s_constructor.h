/*
 * Holds a name and an ordered list of argument tokens. The arguments are added and edited through
 * SContainer, which validates and links a token before the protected hooks store it in values_.
 * Positions are checked in GetItem, not in the hooks.
 */
#pragma once
// A constructor token: a name (never empty) and a list of arguments ("new Name(...)").
#include "foundation/json/s_container.h"

class SConstructor : public SContainer {
 public:
  explicit SConstructor(std::string name);
  template <class T>
  SConstructor(std::string name, T&& content) : SConstructor(std::move(name)) {
    // The delegated constructor has finished by now, so if adding throws, the destructor still
    // runs and releases the arguments added so far.
    Add(std::forward<T>(content));
  }
  SConstructor(const SConstructor& other);
  ~SConstructor() override { DestroyChildren(); }

  const std::string& Name() const { return name_; }
  STokenType Type() const override { return STokenType::Constructor; }
  std::string_view TypeName() const override { return "SConstructor"; }
  std::unique_ptr<SToken> CloneToken() const override { return std::make_unique<SConstructor>(*this); }
  void WriteTo(JsonWriter& writer, JsonConverters converters = {}) const override;
  static std::unique_ptr<SConstructor> Load(JsonReader& reader);

  SToken* Item(const SKey& key) override;
  SToken* operator[](int index) { return GetItem(index); }
  using SToken::operator[];

 protected:
  int ChildCount() const override { return static_cast<int>(values_.size()); }
  SToken* ChildAt(int index) const override { return values_[index].get(); }
  // An index equal to the size appends; with arguments [a, b], index 1 gives [a, new, b].
  void InsertChild(int index, std::unique_ptr<SToken> child) override {
    values_.insert(values_.begin() + index, std::move(child));
  }
  std::unique_ptr<SToken> TakeChild(int index) override;
  std::unique_ptr<SToken> ExchangeChild(int index, std::unique_ptr<SToken> child) override {
    // After the swap child holds the former argument, which goes back to the caller with its
    // ownership.
    std::swap(values_[index], child);
    return child;
  }
  void TakeAllChildren(std::vector<std::unique_ptr<SToken>>& into) override;
  void DropChildren() override { values_.clear(); }

 private:
  std::string name_;
  std::vector<std::unique_ptr<SToken>> values_;
};

GAME_TYPE_NAME(SConstructor, "SConstructor")
