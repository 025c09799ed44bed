#pragma once
// A marker that scenes may carry; no behaviour.
#include "engine/core/component.h"

class GravityController : public engine::Copyable<GravityController> {};
