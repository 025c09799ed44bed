#pragma once
// The game's sounds by name, on one audio source, honouring the player's sound setting.
// One process-wide instance: the last one created. It lives in the first scene, before the
// services are bound, and is kept across loads; the application injects its settings.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/injection/inject.h"
#include "shell/settings/user_settings.h"

class AudioManager : public engine::Component, public Injection::Injectable {
 public:
  enum class AvailableSounds : int {
    Click = 0,
    GemClick = 1,
    GemCollide = 2,
    ReadyGo = 3,
    LastHurray = 4,
    FireballSpawn = 5,
    SpecialEventActivated = 6,
    BoostSuperCubeDissolve = 7,
    FiremodeGemDissolve = 8,
    PlasmaDiamondDissolved = 9,
    LaserDiamondDissolved = 10,
    LoveDiamondDissolved = 11,
    DiamondSpawned = 12,
    MysticBombDissolved = 13,
    BlackholeDissolved = 14,
    ColorBoostDissolved = 15,
    ColorBoostSplash = 16,
    LuckyGemAppearance = 17,
    LuckyGemDissolved = 18,
    HighcoreGain = 19,
    WheelChange = 20,
    DiamondWheelChimes = 21,
    DiamondWheelKlack = 22,
    WoodWheelKlack = 23,
    FriendPassed = 24,
  };
  static constexpr int SoundCount = 25;

  static constexpr const char* MissingInstanceError =
      "Missing AudioManager instance. Have you add an AudioManager instance to your current scene properly?";
  // clang-format off
  static constexpr const char* MissingGemClickError = "Missing AudioManager instance or audioclip not found. Have you add an AudioManager instance to your current scene properly?";
  // clang-format on

  // Main menu
  engine::AudioClipPtr Click, HighcoreGain, FriendPassed;
  // Spinning wheel
  engine::AudioClipPtr WheelChange, DiamondWheelChimes, DiamondWheelKlack, WoodWheelKlack;
  // In-game
  engine::AudioClipPtr GemClick, GemCollide, ReadyGo, LastHurrayOutro, FireballSpawned, SpecialEventActivated,
      SuperCubeBoostDissolve, FireModeGemDissolved, PlasmaDiamondDissolved, LaserDiamondDissolved,
      LoveDiamondDissolved, DiamondSpawned, MysticBombDissolved, BlackholeDissolved, ColorBoostDissolved,
      ColorBoostSplash, LuckyGemAppeared, LuckyGemDissolved;
  std::vector<engine::AudioClipPtr> GemClickSoundsInARow;
  // Engine
  engine::Ref<engine::AudioSource> _audioSource;

  // Fills every clip field and the gem-click sequence from the world's clip bank
  // ("Sounds/<name>", "Sounds/GemClickInARow/<i>"), as generated at start-up.
  void LoadGeneratedClips();
  // The bank ids LoadGeneratedClips looks up, in its order.
  static std::vector<std::string> GeneratedClipIds();

  static void Play(AvailableSounds sound);
  static void PlayOneShot(AvailableSounds sound);
  static void PlayGemClickInARowOneShot(int index);
  // Index of the last clip of the sequence; 0 without an instance.
  static int GemClickSoundsInARowLength();
  // The sound setting; true while no settings are injected. Needs an instance.
  static bool IsAudioEnabled();
  static AudioManager* Instance();

  // The clip a sound plays; ArgumentOutOfRangeException ("audioType") outside 0..24.
  const engine::AudioClipPtr& ClipOf(AvailableSounds sound) const;

  void Awake() override;

 private:
  void PlaySound(AvailableSounds sound, bool oneShot);

  std::shared_ptr<UserSettings> _userSettings;
  GAME_INJECT(Injection::Injectable, _userSettings)
};

GAME_ENUM(AudioManager::AvailableSounds, GAME_ENUM_VALUE(Click), GAME_ENUM_VALUE(GemClick), GAME_ENUM_VALUE(GemCollide),
          GAME_ENUM_VALUE(ReadyGo), GAME_ENUM_VALUE(LastHurray), GAME_ENUM_VALUE(FireballSpawn),
          GAME_ENUM_VALUE(SpecialEventActivated), GAME_ENUM_VALUE(BoostSuperCubeDissolve),
          GAME_ENUM_VALUE(FiremodeGemDissolve), GAME_ENUM_VALUE(PlasmaDiamondDissolved),
          GAME_ENUM_VALUE(LaserDiamondDissolved), GAME_ENUM_VALUE(LoveDiamondDissolved),
          GAME_ENUM_VALUE(DiamondSpawned), GAME_ENUM_VALUE(MysticBombDissolved), GAME_ENUM_VALUE(BlackholeDissolved),
          GAME_ENUM_VALUE(ColorBoostDissolved), GAME_ENUM_VALUE(ColorBoostSplash),
          GAME_ENUM_VALUE(LuckyGemAppearance), GAME_ENUM_VALUE(LuckyGemDissolved), GAME_ENUM_VALUE(HighcoreGain),
          GAME_ENUM_VALUE(WheelChange), GAME_ENUM_VALUE(DiamondWheelChimes), GAME_ENUM_VALUE(DiamondWheelKlack),
          GAME_ENUM_VALUE(WoodWheelKlack), GAME_ENUM_VALUE(FriendPassed))
GAME_TYPE_NAME(AudioManager, "AudioManager")
