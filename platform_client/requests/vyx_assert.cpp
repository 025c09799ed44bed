/*
 * Turns a failed argument check into an ArgumentException with a fixed prefix.
 */
#include "platform_client/requests/vyx_assert.h"

#include "engine/runtime/exceptions.h"

void Assert::That(bool condition, std::string_view message) {
  if (!condition) throw engine::ArgumentException("[VYX-SDK] Invalid Argument: " + std::string(message));
}
