#pragma once
// Declared injection fields: the one mechanism by which both the application's
// injector and the board injector fill an object's marked fields.
//
//   class BuyBoostCommand : public AsyncCommand {
//     std::shared_ptr<IBackend> backend;
//     IMainPlayer* player = nullptr;
//     GAME_INJECT(AsyncCommand, backend, player)
//   };
//
// GAME_INJECT declares a public InjectFields and leaves the class in private access:
// put it last in the class. It also names the fields' types (InjectedTypes) and the base
// (InjectedBase), from which the board injector registers them (RegisterInjected).
// Fields are filled own class first, in the order listed, then the base's. A field
// private to a base class is not filled for a derived object; such a class writes
// InjectFields by hand and fills those fields only when filler.IsOwnClass().
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/runtime/type_name.h"

namespace Injection {

// Answers an instance for exactly the asked type (the type it was bound or made
// under); throws when it has none.
class FieldSource {
 public:
  using NameFn = std::string (*)();
  virtual ~FieldSource() = default;
  virtual std::shared_ptr<void> Resolve(std::type_index type, NameFn fullTypeName) = 0;
};

class FieldFiller {
 public:
  explicit FieldFiller(FieldSource& source) : source_(&source) {}

  template <class T>
  void Fill(std::shared_ptr<T>& field) {
    field = std::static_pointer_cast<T>(Resolve<T>());
  }
  template <class T>
  void Fill(std::weak_ptr<T>& field) {
    field = std::static_pointer_cast<T>(Resolve<T>());
  }
  template <class T>
  void Fill(T*& field) {
    field = static_cast<T*>(Resolve<T>().get());
  }
  template <class... Fields>
  void FillAll(Fields&... fields) {
    (Fill(fields), ...);
  }

  // False while a base class's part of the object is being filled.
  bool IsOwnClass() const { return ownClass_; }
  FieldFiller ForBase() const {
    FieldFiller base(*source_);
    base.ownClass_ = false;
    return base;
  }

 private:
  template <class T>
  std::shared_ptr<void> Resolve() {
    return source_->Resolve(std::type_index(typeid(T)), &engine::FullTypeName<T>);
  }
  FieldSource* source_;
  bool ownClass_ = true;
};

// The types a class's marked fields hold (GAME_INJECT's InjectedTypes), for registries
// that must learn them before the first injection.
template <class... Ts>
struct FieldTypes {};
template <class T>
struct FieldPointee;
template <class T>
struct FieldPointee<std::shared_ptr<T>> : std::remove_const<T> {};
template <class T>
struct FieldPointee<std::weak_ptr<T>> : std::remove_const<T> {};
template <class T>
struct FieldPointee<T*> : std::remove_const<T> {};
// Only named in decltype.
template <class... Fields>
FieldTypes<typename FieldPointee<Fields>::type...> FieldTypesOf(const Fields&...);

// The root of every class with injected fields.
class Injectable {
 public:
  virtual ~Injectable() = default;
  virtual void InjectFields(FieldFiller&) {}
};

}  // namespace Injection

#define GAME_INJECT(Base, ...)                                       \
 public:                                                             \
  using InjectedBase [[maybe_unused]] = Base;                        \
  using InjectedTypes [[maybe_unused]] = decltype(::Injection::FieldTypesOf(__VA_ARGS__)); \
  void InjectFields(::Injection::FieldFiller& filler) override {     \
    filler.FillAll(__VA_ARGS__);                                     \
    auto base = filler.ForBase();                                    \
    Base::InjectFields(base);                                        \
  }                                                                  \
                                                                     \
 private:
