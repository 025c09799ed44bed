#pragma once
// Injects a scene component under its own type, which registers that type with the board
// injector first (View::Awake injects through the base and knows only registered types).
#include <memory>

#include "puzzle_engine/kernel/injector.h"

template <class T>
void InjectSelf(T& self) {
  Injector::Inject(std::shared_ptr<T>(self.weak_from_this().lock(), &self));
}
