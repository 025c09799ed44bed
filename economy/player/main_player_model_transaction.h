#pragma once
// The base of every change to the player model: constructed with its arguments, its
// injected fields filled by the model's injector, executed once, never undone.
#include "foundation/injection/inject.h"

class MainPlayer;

class MainPlayerModelTransaction : public Injection::Injectable {
 public:
  virtual void Execute(MainPlayer& player) = 0;
};
