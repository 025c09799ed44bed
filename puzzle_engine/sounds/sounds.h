#pragma once
// The board's sound bank. Each Sound is an audio-clip proxy registered for loading with the
// level's assets and tolerating a missing clip (which stays silent). Board sounds are not
// spatial: they play once at the origin on the world's mixer. Chain and cascade numbers
// beyond the arrays wrap round (negative ones too, so the index stays in range).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/vector3.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/kernel/model.h"

class Sound {
 public:
  std::shared_ptr<AssetProxy<engine::AudioClip>> audioClip;

  // Registers the clip "key" + extension for later loading.
  Sound(const std::string& key, const std::string& extension);
  // Plays the clip once when it has loaded; the position is not used. Answers the voice
  // (0 when nothing played).
  engine::AudioVoiceId Play(engine::Vector3 position = {}) const;
  bool operator==(const Sound& other) const { return audioClip == other.audioClip; }
};

class Sounds : public Model {
 public:
  std::vector<Sound> connect = CreateSounds("Audio/Linker/connect_{0}", 15, 1);
  std::vector<Sound> splash = CreateSounds("Audio/Linker/removing_creatures_{0}", 9, 1);
  std::vector<Sound> tap = CreateSounds("Audio/Tapper/explosion ({0})", 8, 1);
  Sound climbingGemSpawning{"Audio/climbingGemSpawning", ".wav"};
  Sound climbingGemMoving{"Audio/climbingGemMoving", ".wav"};
  Sound climbingGemLeaving{"Audio/climbingGemLeaving", ".wav"};
  Sound objectiveRemover{"Audio/objectiveRemover", ".wav"};
  Sound swappableObjectiveRemover{"Audio/swappableObjectiveRemover", ".wav"};
  Sound colorRemover{"Audio/colorRemover", ".wav"};
  Sound powerUpCharged{"Audio/powerUpCharged", ".wav"};
  std::vector<Sound> matches = CreateSounds("Audio/match{0}", 5, 1);
  Sound swap{"Audio/swap", ".wav"};
  Sound explosion{"Audio/bomb", ".wav"};
  Sound win{"Audio/win", ".wav"};
  Sound outOfMoves{"Audio/outOfMoves", ".wav"};

  // (largest - smallest + 1) sounds, the format's "{0}" replaced by each number.
  static std::vector<Sound> CreateSounds(const std::string& keyFormat, std::int32_t largest, std::int32_t smallest);

  // Long chains keep the last connect sound.
  virtual void PlayConnectSound(std::int32_t count);
  virtual void PlayTapSound(std::int32_t number);
  // The match sound of a cascade number.
  virtual void PlayMatchSound(std::int32_t cascade);
  // One sound of the bank (the swap, a splash, ...).
  void PlaySound(const Sound& sound) { Play(sound); }

 protected:
  // Every bank sound goes through here (tests record it).
  virtual void Play(const Sound& sound) { sound.Play(); }
};

GAME_TYPE_NAME(Sounds, "Sounds")
