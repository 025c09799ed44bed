#pragma once
// Makes clips on a thread of its own, so that a window's first frames never wait for sound
// synthesis; the main thread adds them to the bank once all are made. Ending it early (quit)
// stops after the clip being made.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_bank.h"

namespace engine {

class AudioClipPrefetch {
 public:
  using Maker = std::function<AudioClipPtr(std::string_view id)>;

  // Starts making the clips of ids, in order; the maker must be safe to call off the main thread.
  AudioClipPrefetch(std::vector<std::string> ids, Maker maker);
  ~AudioClipPrefetch();
  AudioClipPrefetch(const AudioClipPrefetch&) = delete;
  AudioClipPrefetch& operator=(const AudioClipPrefetch&) = delete;

  // Stops after the clip being made (the destructor does too, then waits for it).
  void Cancel() { stop_.store(true, std::memory_order_relaxed); }
  // Every clip is made (clips the maker had none for are left out).
  bool Ready() const { return ready_.load(std::memory_order_acquire); }
  // Once Ready: adds the made clips to the bank (main thread) and answers how many.
  std::size_t AddTo(AudioClipBank& bank);

 private:
  std::vector<std::string> ids_;
  Maker maker_;
  std::vector<std::pair<std::string, AudioClipPtr>> made_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ready_{false};
  std::thread worker_;
};

}  // namespace engine
