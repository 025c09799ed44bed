#pragma once
// The closed registry of the classes a stored call queue may name in "$type".
#include <memory>

#include "foundation/json/json_type_registry.h"

struct BackendCallTypes {
  static std::shared_ptr<const JsonTypeRegistry> Registry();
};
