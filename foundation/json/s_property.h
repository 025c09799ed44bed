#pragma once
// A property: a name (never none) and exactly one value. The value can be replaced
// but not removed; a second value is an error.
#include "foundation/json/s_container.h"

class SProperty : public SContainer {
 public:
  explicit SProperty(std::string name) : name_(std::move(name)) {}
  // The value by the content rule; a sequence becomes a new array of its items.
  template <class T>
  SProperty(std::string name, T&& content) : name_(std::move(name)) {
    if constexpr (stoken_detail::ContentSequence<T>)
      SetValue(MakeArray(std::forward<T>(content)));
    else
      Add(std::forward<T>(content));
  }
  SProperty(const SProperty& other);
  ~SProperty() override { DestroyChildren(); }

  const std::string& Name() const { return name_; }
  SToken* Value() const { return value_.get(); }
  // None stores a null value; an equal value leaves the old token in place.
  void SetValue(std::unique_ptr<SToken> value);
  void SetValue(const SToken& value) { SetValue(value.CloneToken()); }
  template <class T>
  requires(!std::is_base_of_v<SToken, std::remove_cvref_t<T>> &&
           !stoken_detail::IsUniquePtr<std::remove_cvref_t<T>>::value) void SetValue(T&& scalar) {
    SetValue(std::make_unique<SValue>(std::forward<T>(scalar)));
  }

  STokenType Type() const override { return STokenType::Property; }
  std::string_view TypeName() const override { return "SProperty"; }
  std::unique_ptr<SToken> CloneToken() const override { return std::make_unique<SProperty>(*this); }
  void WriteTo(JsonWriter& writer, JsonConverters converters = {}) const override;
  static std::unique_ptr<SProperty> Load(JsonReader& reader);

  void InsertItem(int index, std::unique_ptr<SToken> item) override;
  std::unique_ptr<SToken> RemoveItemAt(int index) override;
  bool RemoveItem(const SToken* item) override;
  SToken* GetItem(int index) const override;
  std::unique_ptr<SToken> SetItem(int index, std::unique_ptr<SToken> item) override;
  void ClearItems() override;
  bool ContainsItem(const SToken* item) const override;

 protected:
  int ChildCount() const override { return value_ ? 1 : 0; }
  SToken* ChildAt(int index) const override;
  void InsertChild(int index, std::unique_ptr<SToken> child) override;
  std::unique_ptr<SToken> TakeChild(int index) override;
  std::unique_ptr<SToken> ExchangeChild(int index, std::unique_ptr<SToken> child) override;
  void TakeAllChildren(std::vector<std::unique_ptr<SToken>>& into) override;
  void DropChildren() override { value_.reset(); }

 private:
  template <class T>
  static std::unique_ptr<SToken> MakeArray(T&& content);

  std::unique_ptr<SToken> value_;
  std::string name_;
};

GAME_TYPE_NAME(SProperty, "SProperty")

// The sequence constructor needs the array.
#include "foundation/json/s_array.h"
