#pragma once
// Audio clips by id ("Audio/Linker/connect_1", "Sounds/Click"): the generated sounds are
// added here at start-up, or made on first lookup by the bank's maker, and looked up by the
// game's audio code. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClipBank {
 public:
  // Adds or replaces the clip under its id.
  void Add(std::string id, AudioClipPtr clip);
  // The clip, or null when there is none (a missing clip stays silent). A clip the bank does
  // not hold yet is asked of the maker, and kept when it makes one.
  AudioClipPtr Find(std::string_view id) const;
  // What makes clips on first lookup (null: none).
  void SetMaker(std::function<AudioClipPtr(std::string_view id)> maker) { maker_ = std::move(maker); }
  const std::function<AudioClipPtr(std::string_view)>& maker() const { return maker_; }
  bool Has(std::string_view id) const { return Find(id) != nullptr; }
  // Ids in the order they were first added.
  std::vector<std::string> Ids() const;
  std::size_t size() const { return clips_.size(); }

 private:
  // Found clips are added by Find, so that the maker runs once per id.
  mutable std::vector<std::pair<std::string, AudioClipPtr>> clips_;
  std::function<AudioClipPtr(std::string_view)> maker_;
};

}  // namespace engine
