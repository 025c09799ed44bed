#pragma once
// The ring of recent breadcrumbs a report carries, oldest first. Safe from any thread:
// every access holds the ring's lock. A capacity of 0 is taken as 1 (the newest entry).
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Zintu::Services::ErrorAnalytics {

class Breadcrumbs {
 public:
  explicit Breadcrumbs(std::size_t size);

  void Add(std::string breadcrumb);
  std::vector<std::string> Snapshot() const;
  std::size_t Capacity() const { return _size; }

 private:
  mutable std::mutex lock_;
  std::deque<std::string> _queue;
  std::size_t _size;
};

}  // namespace Zintu::Services::ErrorAnalytics
