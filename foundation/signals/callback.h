#pragma once
// A listener of a Signal: a callable that names a receiver object and one of its
// operations. Equality is "same receiver and same operation"; identity is the
// callback object itself, shared by every copy of one Callback value.
//
//   auto cb = MakeCallback(this, &HudScreen::OnLevelUp);   // equal to any other such callback
//   Callback<int> once([](int) { ... });                    // equal only to its own copies
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

template <class... Args>
class Callback {
 public:
  using Function = std::function<void(Args...)>;

  // A callback without a named receiver and operation: equal only to itself.
  template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>)
  Callback(F&& function) : impl_(std::make_shared<Impl>()) {
    impl_->function = Function(std::forward<F>(function));
    impl_->receiver = impl_.get();
    impl_->operation = Key::Of(impl_.get());
  }

  // `receiver` and `operation` decide equality; `function` is what a dispatch runs.
  template <class Op>
  static Callback Bound(const void* receiver, const Op& operation, Function function) {
    return Callback(receiver, Key::Of(operation), std::move(function));
  }

  void operator()(Args... args) const { impl_->function(std::forward<Args>(args)...); }

  // Same receiver and same operation.
  bool operator==(const Callback& other) const {
    return impl_->receiver == other.impl_->receiver && impl_->operation == other.impl_->operation;
  }
  // The very same callback object (a copy of this value).
  bool IsSameObject(const Callback& other) const { return impl_ == other.impl_; }

  const void* Receiver() const { return impl_->receiver; }

 private:
  // The bytes of an operation (member or function pointer) and its type.
  struct Key {
    std::type_index type = typeid(void);
    std::array<unsigned char, 32> bytes{};
    template <class Op>
    static Key Of(const Op& op) {
      static_assert(std::is_trivially_copyable_v<Op> && sizeof(Op) <= 32, "operation must be a plain pointer");
      Key key;
      key.type = typeid(Op);
      std::memcpy(key.bytes.data(), &op, sizeof(Op));
      return key;
    }
    bool operator==(const Key&) const = default;
  };
  struct Impl {
    Function function;
    const void* receiver = nullptr;
    Key operation;
  };
  Callback(const void* receiver, Key operation, Function function) : impl_(std::make_shared<Impl>()) {
    impl_->function = std::move(function);
    impl_->receiver = receiver;
    impl_->operation = operation;
  }

  std::shared_ptr<Impl> impl_;
};

// A callback for `receiver`'s member operation `op`.
template <class... Args, class R, class C>
  requires std::is_base_of_v<C, R>
Callback<Args...> MakeCallback(R* receiver, void (C::*op)(Args...)) {
  return Callback<Args...>::Bound(static_cast<const void*>(receiver), op,
                                  [receiver, op](Args... args) { (receiver->*op)(std::forward<Args>(args)...); });
}
template <class... Args, class R, class C>
  requires std::is_base_of_v<C, R>
Callback<Args...> MakeCallback(const R* receiver, void (C::*op)(Args...) const) {
  return Callback<Args...>::Bound(static_cast<const void*>(receiver), op,
                                  [receiver, op](Args... args) { (receiver->*op)(std::forward<Args>(args)...); });
}
// A callback for a free function: equal to every callback of the same function.
template <class... Args>
Callback<Args...> MakeCallback(void (*function)(Args...)) {
  return Callback<Args...>::Bound(nullptr, function, function);
}
