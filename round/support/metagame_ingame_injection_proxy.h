#pragma once
// The board's way to the application's services: the round root hands it the application
// container right after the level configuration is made, and board objects ask it (the
// board's own injector knows nothing of the application's services).
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/injection/injector.h"
#include "puzzle_engine/kernel/controller.h"

class MetagameIngameInjectionProxy : public Controller {
 public:
  // The application container (it binds itself under Injection::Injector).
  void InjectFrom(Injection::Injector& application) { Injector = application.GetInstance<Injection::Injector>(); }

  // A service of the application; none before the container is handed over.
  template <class T>
  std::shared_ptr<T> Get() const {
    return Injector ? Injector->GetInstance<T>() : nullptr;
  }

  std::shared_ptr<Injection::Injector> Injector;
};

GAME_TYPE_NAME(MetagameIngameInjectionProxy, "MetagameIngameInjectionProxy")
