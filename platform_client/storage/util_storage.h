#pragma once
// The service layer's default storage chain. When the app's private files folder differs
// from the engine's persistent-data folder, records live in the former and are moved
// there from the latter on their first load. Each call builds a new chain.
#include <memory>

#include "platform_client/storage/ivyx_storage.h"

class Util {
 public:
  static std::shared_ptr<IVyxStorage> Storage();
};
