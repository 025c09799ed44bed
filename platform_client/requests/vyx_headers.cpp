/*
 * Adds a header under a new name only; the check comes first, so a refused Add changes nothing.
 */
#include "platform_client/requests/vyx_headers.h"

#include "engine/runtime/exceptions.h"

void VyxHeaders::Add(std::string name, std::string value) {
  if (fields_.Contains(name))
    throw engine::ArgumentException("An item with the same key has already been added. Key: " + name);
  fields_.Add(std::move(name), std::move(value));
}
