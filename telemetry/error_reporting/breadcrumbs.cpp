/*
 * Keeps the newest entries by dropping from the front before each append.
 */
#include "telemetry/error_reporting/breadcrumbs.h"

namespace Zintu::Services::ErrorAnalytics {

// With a limit of 0 the loop in Add would pop an empty deque.
Breadcrumbs::Breadcrumbs(std::size_t size) : _size(size == 0 ? 1 : size) {}

void Breadcrumbs::Add(std::string breadcrumb) {
  std::lock_guard guard(lock_);
  while (_queue.size() >= _size) _queue.pop_front();
  _queue.push_back(std::move(breadcrumb));
}

std::vector<std::string> Breadcrumbs::Snapshot() const {
  std::lock_guard guard(lock_);
  return {_queue.begin(), _queue.end()};
}

}  // namespace Zintu::Services::ErrorAnalytics
