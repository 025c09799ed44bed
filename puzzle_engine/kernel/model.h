#pragma once
// The base of the board's data objects. Made through the injector (or Construct<T>), a
// model injects itself and then runs OnCreated; it is never registered for updates.
#include "foundation/injection/inject.h"

class Model : public Injection::Injectable {
 public:
  virtual void OnCreated() {}
};
