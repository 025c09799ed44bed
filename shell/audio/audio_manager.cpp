/*
 * Maps sound names to clips and plays them on one audio source. The static calls find the current
 * instance and log an error when there is none; Play and PlayOneShot then share PlaySound, while
 * the gem-click sequence has its own path with the same sound setting check. Clips must be loaded
 * from the bank first, and ClipOf is the single mapping that both loading and playing use.
 */
#include "shell/audio/audio_manager.h"

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "engine/sound_synth/generated_sounds.h"

namespace {
// Process-wide, as every caller reaches the sounds statically; the last one made wins.
engine::Ref<AudioManager>& CurrentInstance() {
  // A function-local static is made on first use, so it does not depend on the order in which
  // other statics are initialised.
  static engine::Ref<AudioManager> instance;
  return instance;
}
}  // namespace

void AudioManager::Awake() {
  // Overwrites whatever instance was there, with no check or warning.
  CurrentInstance() = engine::Ref<AudioManager>(std::static_pointer_cast<AudioManager>(shared_from_this()));
}

AudioManager* AudioManager::Instance() { return CurrentInstance().Get(); }

// Some sounds and fields differ in name, such as LastHurray and LastHurrayOutro, so the pairs are
// spelled out. The result refers to the field itself, which is what lets LoadGeneratedClips write
// through it.
const engine::AudioClipPtr& AudioManager::ClipOf(AvailableSounds sound) const {
  switch (sound) {
    case AvailableSounds::Click: return Click;
    case AvailableSounds::GemClick: return GemClick;
    case AvailableSounds::GemCollide: return GemCollide;
    case AvailableSounds::ReadyGo: return ReadyGo;
    case AvailableSounds::LastHurray: return LastHurrayOutro;
    case AvailableSounds::FireballSpawn: return FireballSpawned;
    case AvailableSounds::SpecialEventActivated: return SpecialEventActivated;
    case AvailableSounds::BoostSuperCubeDissolve: return SuperCubeBoostDissolve;
    case AvailableSounds::FiremodeGemDissolve: return FireModeGemDissolved;
    case AvailableSounds::PlasmaDiamondDissolved: return PlasmaDiamondDissolved;
    case AvailableSounds::LaserDiamondDissolved: return LaserDiamondDissolved;
    case AvailableSounds::LoveDiamondDissolved: return LoveDiamondDissolved;
    case AvailableSounds::DiamondSpawned: return DiamondSpawned;
    case AvailableSounds::MysticBombDissolved: return MysticBombDissolved;
    case AvailableSounds::BlackholeDissolved: return BlackholeDissolved;
    case AvailableSounds::ColorBoostDissolved: return ColorBoostDissolved;
    case AvailableSounds::ColorBoostSplash: return ColorBoostSplash;
    case AvailableSounds::LuckyGemAppearance: return LuckyGemAppeared;
    case AvailableSounds::LuckyGemDissolved: return LuckyGemDissolved;
    case AvailableSounds::HighcoreGain: return HighcoreGain;
    case AvailableSounds::WheelChange: return WheelChange;
    case AvailableSounds::DiamondWheelChimes: return DiamondWheelChimes;
    case AvailableSounds::DiamondWheelKlack: return DiamondWheelKlack;
    case AvailableSounds::WoodWheelKlack: return WoodWheelKlack;
    case AvailableSounds::FriendPassed: return FriendPassed;
  }
  // Only a number cast to the enum, such as 25 or -1, gets here.
  throw engine::ArgumentOutOfRangeException(
      "audioType", "Specified argument was out of the range of valid values. Actual value was " +
                       std::to_string(static_cast<int>(sound)) + ".");
}

void AudioManager::LoadGeneratedClips() {
  auto& bank = engine::AudioEngine::Current().clips();
  // Relies on the enum running from 0 to SoundCount - 1 without gaps. A new sound needs a higher
  // SoundCount, a case in ClipOf and an entry in the enum table.
  for (int i = 0; i < SoundCount; ++i) {
    auto sound = static_cast<AvailableSounds>(i);
    // Casting const away is allowed because this method is not const, so the fields it writes are
    // not const either.
    const_cast<engine::AudioClipPtr&>(ClipOf(sound)) =
        bank.Find(engine::GeneratedSounds::GameSoundId(engine::EnumName(sound)));
  }
  // Loading a second time would otherwise append the sequence again and double its length.
  GemClickSoundsInARow.clear();
  for (int i = 0; i < engine::GeneratedSounds::kGemClickInARowCount; ++i)
    GemClickSoundsInARow.push_back(bank.Find(engine::GeneratedSounds::GemClickInARowId(i)));
}

std::vector<std::string> AudioManager::GeneratedClipIds() {
  std::vector<std::string> ids;
  for (int i = 0; i < SoundCount; ++i)
    ids.push_back(engine::GeneratedSounds::GameSoundId(engine::EnumName(static_cast<AvailableSounds>(i))));
  for (int i = 0; i < engine::GeneratedSounds::kGemClickInARowCount; ++i)
    ids.push_back(engine::GeneratedSounds::GemClickInARowId(i));
  return ids;
}

bool AudioManager::IsAudioEnabled() {
  AudioManager* instance = Instance();
  // Unlike the play calls, which log and return, this one throws without an instance.
  if (!instance) throw engine::NullReferenceException("No AudioManager instance");
  // Sound counts as on until settings are injected, so early callers are not silenced.
  return !instance->_userSettings || instance->_userSettings->SoundEnabled();
}

void AudioManager::PlaySound(AvailableSounds sound, bool oneShot) {
  // A missing source gets the same message as a missing instance, and it is checked before the
  // sound setting, so it is logged even with sound off.
  if (!_audioSource) {
    engine::Log::Error(MissingInstanceError);
    return;
  }
  // Returning before Stop means that a clip already playing goes on when sound is switched off.
  if (_userSettings && !_userSettings->SoundEnabled()) return;
  const auto& clip = ClipOf(sound);
  if (oneShot) {
    // Leaves the source's clip field as it is, so one-shots do not replace what Play set.
    _audioSource->PlayOneShot(clip);
    return;
  }
  _audioSource->Stop();
  _audioSource->clip = clip;
  _audioSource->Play();
}

void AudioManager::Play(AvailableSounds sound) {
  if (AudioManager* instance = Instance())
    instance->PlaySound(sound, false);
  else
    engine::Log::Error(MissingInstanceError);
}

void AudioManager::PlayOneShot(AvailableSounds sound) {
  if (AudioManager* instance = Instance())
    instance->PlaySound(sound, true);
  else
    engine::Log::Error(MissingInstanceError);
}

void AudioManager::PlayGemClickInARowOneShot(int index) {
  AudioManager* instance = Instance();
  // A negative index (fire mode on an empty sequence) is a missing clip too.
  if (!instance || index < 0 || instance->GemClickSoundsInARow.empty() ||
      index >= static_cast<int>(instance->GemClickSoundsInARow.size()) || !instance->_audioSource) {
    // One message covers a missing instance, a missing source, an empty sequence and an index
    // outside it.
    engine::Log::Error(MissingGemClickError);
    return;
  }
  if (instance->_userSettings && !instance->_userSettings->SoundEnabled()) return;
  // The checks above have already limited the index to the sequence.
  instance->_audioSource->PlayOneShot(instance->GemClickSoundsInARow[index]);
}

int AudioManager::GemClickSoundsInARowLength() {
  AudioManager* instance = Instance();
  if (!instance) return 0;
  // Despite its name this is the size minus one: 8 clips give 7, and an empty sequence gives -1.
  // The 0 for a missing instance looks the same as a sequence of one clip.
  return static_cast<int>(instance->GemClickSoundsInARow.size()) - 1;
}
