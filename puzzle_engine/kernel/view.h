#pragma once
// The base of the board's behaviour components: when the component wakes (before its
// first frame) it injects itself. A subclass that overrides Awake calls View::Awake first.
#include "engine/core/component.h"
#include "foundation/injection/inject.h"

class View : public engine::Component, public Injection::Injectable {
 public:
  void Awake() override;
};

// A view that stands for a service.
class Service : public View {};
