#pragma once
// The game's sounds, synthesised in code at start-up: one clip for every sound of the
// game's sound list (by its name, "Sounds/Click"), the rising gem-click sequence of the
// fire-mode streak, the seekable countdown tick, the fire and glimmer ambiences (both
// loop cleanly), and one for every key of the board's sound bank ("Audio/Linker/connect_1",
// "Audio/bomb", ...). Every clip is the same on every run.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_bank.h"

namespace engine {

class GeneratedSounds {
 public:
  // The game's sound list in the order of its numbers (0 Click .. 24 FriendPassed).
  static constexpr std::array<std::string_view, 25> kGameSoundNames = {
      "Click",
      "GemClick",
      "GemCollide",
      "ReadyGo",
      "LastHurray",
      "FireballSpawn",
      "SpecialEventActivated",
      "BoostSuperCubeDissolve",
      "FiremodeGemDissolve",
      "PlasmaDiamondDissolved",
      "LaserDiamondDissolved",
      "LoveDiamondDissolved",
      "DiamondSpawned",
      "MysticBombDissolved",
      "BlackholeDissolved",
      "ColorBoostDissolved",
      "ColorBoostSplash",
      "LuckyGemAppearance",
      "LuckyGemDissolved",
      "HighcoreGain",
      "WheelChange",
      "DiamondWheelChimes",
      "DiamondWheelKlack",
      "WoodWheelKlack",
      "FriendPassed",
  };
  static constexpr int kGemClickInARowCount = 12;
  static constexpr std::string_view kCountdown = "Sounds/Countdown";
  static constexpr std::string_view kFireAmbience = "Sounds/FireAmbience";
  static constexpr std::string_view kLuckyGlimmerAmbience = "Sounds/LuckyGlimmerAmbience";

  // "Sounds/<name>" of a sound of the list.
  static std::string GameSoundId(std::string_view name);
  // "Sounds/GemClickInARow/<index>", 0 the lowest.
  static std::string GemClickInARowId(int index);
  // Every key of the board's sound bank, in the bank's field order.
  static std::vector<std::string> BoardSoundKeys();
  // Every id made here.
  static std::vector<std::string> AllIds();

  // The clip of one id (null for an id this does not make).
  static AudioClipPtr Make(std::string_view id);
  // Makes every clip and adds it to the bank.
  static void AddAll(AudioClipBank& bank);
};

}  // namespace engine
