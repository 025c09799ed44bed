#pragma once
// Audio clips by id ("Audio/Linker/connect_1", "Sounds/Click"): the generated sounds are
// added here at start-up and looked up by the game's audio code.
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
  // The clip, or null when there is none (a missing clip stays silent).
  AudioClipPtr Find(std::string_view id) const;
  bool Has(std::string_view id) const { return Find(id) != nullptr; }
  // Ids in the order they were first added.
  std::vector<std::string> Ids() const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::vector<std::pair<std::string, AudioClipPtr>> clips_;
};

}  // namespace engine
