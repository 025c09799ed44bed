/*
 * Runs the maker over the ids on a worker thread and hands the results to a bank afterwards. The
 * worker alone touches made_ until its release store to ready_; the acquire load in Ready() then
 * makes the finished list visible to the caller.
 */
#include "engine/audio/audio_clip_prefetch.h"

#include "engine/runtime/exceptions.h"

namespace engine {

AudioClipPrefetch::AudioClipPrefetch(std::vector<std::string> ids, Maker maker)
    : ids_(std::move(ids)), maker_(std::move(maker)) {
  made_.reserve(ids_.size());
  worker_ = std::thread([this] {
    for (const auto& id : ids_) {
      // A cancelled run returns without setting ready_, so AddTo then throws.
      if (stop_.load(std::memory_order_relaxed)) return;
      try {
        if (AudioClipPtr clip = maker_(id)) made_.emplace_back(id, std::move(clip));
      } catch (...) {
        // A clip that cannot be made stays silent, as a missing one does.
      }
    }
    ready_.store(true, std::memory_order_release);
  });
}

AudioClipPrefetch::~AudioClipPrefetch() {
  Cancel();
  if (worker_.joinable()) worker_.join();
}

std::size_t AudioClipPrefetch::AddTo(AudioClipBank& bank) {
  if (!Ready()) throw InvalidOperationException("The clips are still being made.");
  if (worker_.joinable()) worker_.join();
  const std::size_t count = made_.size();
  for (auto& [id, clip] : made_) bank.Add(std::move(id), std::move(clip));
  // A second call finds the list empty and answers 0.
  made_.clear();
  return count;
}

}  // namespace engine
