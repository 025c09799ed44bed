/*
 * Turns chain, tap and cascade numbers into entries of the sound lists, and starts a clip as a
 * one-shot voice only once its proxy has finished loading with an asset.
 */
#include "puzzle_engine/sounds/sounds.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/format.h"
#include "puzzle_engine/assets/asset_loader.h"

namespace {

std::size_t CircularIndex(std::int32_t number, std::size_t count) {
  // The count must not be zero. C++ remainders keep the dividend's sign, so n is added before the
  // second remainder: -1 of 5 gives -1, then 4. Sixty-four bits keep that sum from overflowing.
  const auto n = static_cast<std::int64_t>(count);
  return static_cast<std::size_t>(((static_cast<std::int64_t>(number) % n) + n) % n);
}

}  // namespace

Sound::Sound(const std::string& key, const std::string& extension)
    : audioClip(AssetLoader::LoadLater<engine::AudioClip>(key, extension, true)) {}

engine::AudioVoiceId Sound::Play(engine::Vector3 /*position*/) const {
  if (!audioClip || !audioClip->finishedLoading() || !audioClip->asset) return {};
  engine::AudioVoiceStart start;
  start.oneShot = true;
  return engine::AudioEngine::Current().mixer().Play(audioClip->asset, start);
}

std::vector<Sound> Sounds::CreateSounds(const std::string& keyFormat, std::int32_t largest, std::int32_t smallest) {
  std::vector<Sound> sounds;
  for (std::int32_t n = smallest; n <= largest; ++n) sounds.emplace_back(engine::Format(keyFormat, n), ".wav");
  return sounds;
}

void Sounds::PlayConnectSound(std::int32_t count) {
  // Clamped, not wrapped: a count of 14 or more gives index 14.
  Play(connect[static_cast<std::size_t>(std::clamp(count, 0, 14))]);
}

void Sounds::PlayTapSound(std::int32_t number) { Play(tap[CircularIndex(number, tap.size())]); }

void Sounds::PlayMatchSound(std::int32_t cascade) { Play(matches[CircularIndex(cascade, matches.size())]); }
