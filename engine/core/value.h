#pragma once
// The value a routine yields at a step: nothing, a plain value, an engine wait
// instruction, the handle of an engine routine, or a nested routine.
#include <any>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

class Routine;
class YieldInstruction;
class RoutineHandle;

class Value {
 public:
  enum class Kind { Nothing, Plain, Instruction, Handle, Routine };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(std::shared_ptr<YieldInstruction> wait) { SetPointer(std::move(wait)); }
  Value(std::shared_ptr<RoutineHandle> handle) { SetPointer(std::move(handle)); }
  Value(std::shared_ptr<Routine> routine) { SetPointer(std::move(routine)); }
  // Pointers to derived instructions and routines keep their kind.
  template <class T>
    requires(std::is_base_of_v<YieldInstruction, T> || std::is_base_of_v<Routine, T> ||
             std::is_base_of_v<RoutineHandle, T>)
  Value(std::shared_ptr<T> p) {
    if constexpr (std::is_base_of_v<Routine, T>)
      SetPointer(std::shared_ptr<Routine>(std::move(p)));
    else if constexpr (std::is_base_of_v<YieldInstruction, T>)
      SetPointer(std::shared_ptr<YieldInstruction>(std::move(p)));
    else
      SetPointer(std::shared_ptr<RoutineHandle>(std::move(p)));
  }
  // Any other value is plain.
  template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Value> && !std::is_same_v<std::decay_t<T>, std::nullptr_t> &&
             !std::is_same_v<std::decay_t<T>, std::any>)
  static Value Plain(T&& v) {
    Value out;
    out.data_ = std::any(std::forward<T>(v));
    return out;
  }
  static Value FromAny(std::any v) {
    Value out;
    if (v.has_value()) out.data_ = std::move(v);
    return out;
  }

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool IsNothing() const { return kind() == Kind::Nothing; }
  bool IsPlain() const { return kind() == Kind::Plain; }
  bool IsInstruction() const { return kind() == Kind::Instruction; }
  bool IsHandle() const { return kind() == Kind::Handle; }
  bool IsRoutine() const { return kind() == Kind::Routine; }

  // A plain value of exactly type T, or null.
  template <class T>
  const T* As() const {
    auto* a = std::get_if<std::any>(&data_);
    return a ? std::any_cast<T>(a) : nullptr;
  }
  template <class T>
  bool Is() const { return As<T>() != nullptr; }
  const std::any* plain() const { return std::get_if<std::any>(&data_); }

  const std::shared_ptr<YieldInstruction>& instruction() const;
  const std::shared_ptr<RoutineHandle>& handle() const;
  const std::shared_ptr<Routine>& routine() const;

 private:
  template <class P>
  void SetPointer(P p) {
    if (p) data_ = std::move(p);
  }
  std::variant<std::monostate, std::any, std::shared_ptr<YieldInstruction>, std::shared_ptr<RoutineHandle>,
               std::shared_ptr<Routine>>
      data_;
};

}  // namespace engine
