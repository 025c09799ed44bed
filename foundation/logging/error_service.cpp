/*
 * Keeps the process-wide service in one atomic shared pointer, which Instance fills on demand and
 * SetInstance overwrites.
 */
#include "foundation/logging/error_service.h"

#include <atomic>

#include "foundation/logging/console_error_service.h"

namespace {
std::atomic<std::shared_ptr<IErrorService>>& Slot() {
  static std::atomic<std::shared_ptr<IErrorService>> slot;
  return slot;
}
}  // namespace

std::shared_ptr<IErrorService> ErrorService::Instance() {
  auto& slot = Slot();
  auto current = slot.load();
  while (!current) {
    auto fresh = std::static_pointer_cast<IErrorService>(std::make_shared<ConsoleErrorService>());
    // A failed exchange reloads current, so a thread that lost the race returns the winner's
    // service.
    if (slot.compare_exchange_weak(current, fresh)) return fresh;
  }
  return current;
}

void ErrorService::SetInstance(std::shared_ptr<IErrorService> service) { Slot().store(std::move(service)); }
