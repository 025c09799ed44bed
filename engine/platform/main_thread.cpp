#include "engine/platform/main_thread.h"

#include <atomic>

namespace engine {
namespace {
// A default-constructed id stands for "none recorded"; it never equals a live thread.
std::atomic<std::thread::id> mainThreadId{};
}  // namespace

void MainThread::Record() { mainThreadId.store(std::this_thread::get_id()); }
bool MainThread::IsRecorded() { return mainThreadId.load() != std::thread::id(); }
std::optional<std::thread::id> MainThread::Id() {
  auto id = mainThreadId.load();
  if (id == std::thread::id()) return std::nullopt;
  return id;
}
bool MainThread::IsMainThread() { return IsMainThread(std::this_thread::get_id()); }
bool MainThread::IsMainThread(std::thread::id id) {
  auto main = mainThreadId.load();
  return main != std::thread::id() && main == id;
}
void MainThread::Clear() { mainThreadId.store(std::thread::id()); }

}  // namespace engine
