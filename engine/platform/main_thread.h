#pragma once
// Which thread is the main one: recorded once by start-up code on that thread, asked
// from anywhere. Before it is recorded no thread counts as the main thread.
#include <optional>
#include <thread>

namespace engine {

class MainThread {
 public:
  // Records the calling thread as the main thread (a later call moves the record).
  static void Record();
  static bool IsRecorded();
  static std::optional<std::thread::id> Id();
  static bool IsMainThread();
  static bool IsMainThread(std::thread::id id);
  // Forgets the record (tests that play several start-ups).
  static void Clear();
};

}  // namespace engine
