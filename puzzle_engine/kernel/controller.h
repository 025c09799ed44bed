#pragma once
// The base of the board's logic objects. Made through the injector (or Construct<T>),
// a controller that is an IUpdatable is queued for the update manager, then injects
// itself, then runs OnCreated: the place for construction steps that need the injected
// fields (they run after the fields are filled, as a constructor body after its base).
#include "foundation/injection/inject.h"

class Controller : public Injection::Injectable {
 public:
  virtual void OnCreated() {}
};
