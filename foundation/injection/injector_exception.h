#pragma once
#include <string>

#include "engine/runtime/exceptions.h"

namespace Injection {

// A lookup that no injector of the chain could answer.
class InjectorException : public engine::Exception {
 public:
  explicit InjectorException(std::string message) : engine::Exception(std::move(message)) {}
  std::string_view TypeName() const override { return "Injection.InjectorException"; }
};

}  // namespace Injection
