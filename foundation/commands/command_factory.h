#pragma once
// Makes commands: a new command, filled by injection, then given this factory.
//
//   auto show = commandFactory->Get<ShowPopupAsyncCommand>();
//   co_yield show->ExecuteAsync(PopupType::Notification);
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_command.h"
#include "foundation/injection/injector.h"

ENGINE_EXCEPTION(MissingMethodException, engine::MissingMemberException, "System.MissingMethodException",
                 "Attempted to access a missing method.")

class CommandFactory {
 public:
  // A class as a run-time value, for the form of Get that takes a type.
  struct Type {
    std::type_index type;
    std::string (*fullName)();
    std::shared_ptr<BaseCommand> (*create)();  // null when the class is no BaseCommand

    template <class T>
    static Type Of() {
      Type t{std::type_index(typeid(T)), &engine::FullTypeName<T>, nullptr};
      if constexpr (std::is_base_of_v<BaseCommand, T> && std::is_default_constructible_v<T> &&
                    !std::is_abstract_v<T>) {
        t.create = [] { return std::static_pointer_cast<BaseCommand>(std::make_shared<T>()); };
      } else if constexpr (std::is_base_of_v<BaseCommand, T>) {
        t.create = []() -> std::shared_ptr<BaseCommand> {
          throw MissingMethodException("No parameterless constructor defined for type '" +
                                       engine::FullTypeName<T>() + "'.");
        };
      }
      return t;
    }
  };

  explicit CommandFactory(Injection::Injector& injector) : injector_(&injector) {}
  virtual ~CommandFactory() = default;

  template <class T>
    requires std::is_base_of_v<BaseCommand, T>
  std::shared_ptr<T> Get() {
    auto command = std::make_shared<T>();
    Prepare(*command);
    return command;
  }

  // The same for a class known only at run time; a class that is no BaseCommand fails.
  virtual std::shared_ptr<BaseCommand> Get(const Type& type);

 private:
  void Prepare(BaseCommand& command);

  Injection::Injector* injector_;
};

GAME_TYPE_NAME(CommandFactory, "CommandFactory")
