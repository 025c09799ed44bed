/*
 * Keeps one counted mutex per context in use.
 */
#include "platform_client/storage/vyx_context_lock.h"

std::shared_ptr<std::recursive_mutex> VyxContextLock::GetLock(const std::string& context) {
  std::lock_guard guard(mapLock_);
  LockObject& entry = contextLocks[context];
  // Counted before the caller waits on the mutex, so the entry outlives the current holder;
  // otherwise a newcomer could get a second mutex for the same context.
  ++entry.count;
  return entry.locker;
}

void VyxContextLock::ReturnLock(const std::string& context) {
  std::lock_guard guard(mapLock_);
  auto it = contextLocks.find(context);
  if (it == contextLocks.end()) return;
  if (--it->second.count <= 0) contextLocks.erase(it);
}

std::size_t VyxContextLock::ActiveContexts() const {
  std::lock_guard guard(mapLock_);
  return contextLocks.size();
}
