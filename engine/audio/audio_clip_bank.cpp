/*
 * Keeps clips in a vector searched in order, with the maker as fallback for ids not found.
 */
#include "engine/audio/audio_clip_bank.h"

namespace engine {

void AudioClipBank::Add(std::string id, AudioClipPtr clip) {
  for (auto& [key, value] : clips_)
    if (key == id) {
      // Replacing in place keeps the id's position in Ids().
      value = std::move(clip);
      return;
    }
  clips_.emplace_back(std::move(id), std::move(clip));
}

AudioClipPtr AudioClipBank::Find(std::string_view id) const {
  for (const auto& [key, value] : clips_)
    if (key == id) return value;
  if (!maker_) return nullptr;
  AudioClipPtr made = maker_(id);
  // A null result is not stored, so the maker is asked again on the next lookup.
  if (made) clips_.emplace_back(std::string(id), made);
  return made;
}

std::vector<std::string> AudioClipBank::Ids() const {
  std::vector<std::string> ids;
  ids.reserve(clips_.size());
  for (const auto& entry : clips_) ids.push_back(entry.first);
  return ids;
}

}  // namespace engine
