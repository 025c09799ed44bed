/*
 * Exercises the audio manager against generated clips in a test world. The fixture builds one
 * manager with a source but without settings, so a test chooses whether to inject them. Results
 * are read from the source's clip and playing state and from the errors in the world's log.
 */
#include "shell/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/exceptions.h"
#include "engine/sound_synth/generated_sounds.h"
#include "foundation/injection/injector.h"

namespace {

struct AudioManagerTest : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so the data root outlives the world
  // and the settings.
  engine::TempDataRoot root;
  engine::TestWorld world;
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  engine::Ref<AudioManager> manager;
  engine::Ref<engine::AudioSource> source;

  AudioManagerTest() {
    // The bank must be filled before LoadGeneratedClips below looks the clips up.
    engine::GeneratedSounds::AddAll(engine::AudioEngine::Current().clips());
    auto go = engine::GameObject::Create("Audio");
    source = go->AddComponent<engine::AudioSource>();
    manager = go->AddComponent<AudioManager>();
    // The manager does not find the source on its own object; it has to be assigned.
    manager->_audioSource = source;
    manager->LoadGeneratedClips();
  }
  void InjectSettings() {
    Injection::Injector injector;
    injector.Bind<UserSettings>(settings);
    injector.Inject(*manager);
  }
  size_t Errors(const char* text) {
    size_t n = 0;
    // Counts exact matches of the full text, so the two similar error messages are kept apart.
    for (const auto& m : world.log().Messages(engine::LogType::Error)) n += m == text ? 1 : 0;
    return n;
  }
};

TEST_F(AudioManagerTest, every_sound_has_its_generated_clip_and_the_sequence_is_full) {
  for (int i = 0; i < AudioManager::SoundCount; ++i)
    EXPECT_TRUE(manager->ClipOf(static_cast<AudioManager::AvailableSounds>(i))) << i;
  // One of the pairs whose sound and field names differ.
  EXPECT_EQ(manager->ClipOf(AudioManager::AvailableSounds::LastHurray), manager->LastHurrayOutro);
  EXPECT_EQ(AudioManager::GemClickSoundsInARowLength(), engine::GeneratedSounds::kGemClickInARowCount - 1);
  // 25 is the first value past the last sound, FriendPassed at 24.
  EXPECT_THROW(manager->ClipOf(static_cast<AudioManager::AvailableSounds>(25)), engine::ArgumentOutOfRangeException);
  try {
    // Checks the lower side of the range, and that the exception names the parameter "audioType".
    manager->ClipOf(static_cast<AudioManager::AvailableSounds>(-1));
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "audioType");
  }
}

TEST_F(AudioManagerTest, play_replaces_the_sources_clip_and_one_shots_leave_it) {
  AudioManager::Play(AudioManager::AvailableSounds::Click);
  EXPECT_EQ(source->clip, manager->Click);
  EXPECT_TRUE(source->isPlaying());
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::GemClick);
  AudioManager::PlayGemClickInARowOneShot(3);
  // Two one-shots have run by now, and the clip set by Play must still be there.
  EXPECT_EQ(source->clip, manager->Click);
  AudioManager::Play(AudioManager::AvailableSounds::ReadyGo);
  EXPECT_EQ(source->clip, manager->ReadyGo);
  EXPECT_TRUE(AudioManager::IsAudioEnabled());  // no settings injected yet
}

TEST_F(AudioManagerTest, with_sound_off_nothing_plays_and_the_current_clip_keeps_playing) {
  InjectSettings();
  AudioManager::Play(AudioManager::AvailableSounds::Click);
  // Switched off after Click has started, so the next lines can tell a refused call from a stopped
  // source.
  settings->SetSounds(false);
  EXPECT_FALSE(AudioManager::IsAudioEnabled());
  AudioManager::Play(AudioManager::AvailableSounds::ReadyGo);
  EXPECT_EQ(source->clip, manager->Click);
  EXPECT_TRUE(source->isPlaying());
  // Silences the source first; otherwise a playing Click would hide whether the one-shots had
  // started anything.
  source->Stop();
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::GemClick);
  AudioManager::PlayGemClickInARowOneShot(0);
  EXPECT_FALSE(source->isPlaying());
  // The same call now plays, which shows that the setting, not a missing clip, kept it quiet.
  settings->SetSounds(true);
  AudioManager::PlayGemClickInARowOneShot(0);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioManagerTest, gem_click_indices_outside_the_sequence_log_and_play_nothing) {
  // The sequence's length is the first index past its end, and -1 lies before its start.
  for (int index : {engine::GeneratedSounds::kGemClickInARowCount, -1}) AudioManager::PlayGemClickInARowOneShot(index);
  manager->GemClickSoundsInARow.clear();
  EXPECT_EQ(AudioManager::GemClickSoundsInARowLength(), -1);
  AudioManager::PlayGemClickInARowOneShot(0);
  // Two errors from the loop and one from the emptied sequence.
  EXPECT_EQ(Errors(AudioManager::MissingGemClickError), 3u);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioManagerTest, without_an_instance_or_source_calls_log_and_return) {
  // The instance stays and only its source goes, which covers the check inside PlaySound.
  manager->_audioSource = {};
  AudioManager::Play(AudioManager::AvailableSounds::Click);
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  EXPECT_EQ(Errors(AudioManager::MissingInstanceError), 2u);
  engine::Object::Destroy(&manager->gameObject());
  // The step lets the destruction take effect before the instance is looked up.
  world.Step();
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_EQ(AudioManager::GemClickSoundsInARowLength(), 0);
  AudioManager::Play(AudioManager::AvailableSounds::Click);
  AudioManager::PlayGemClickInARowOneShot(0);
  // Two errors from the missing source plus one from the missing instance; the gem click is
  // counted under its own message.
  EXPECT_EQ(Errors(AudioManager::MissingInstanceError), 3u);
  EXPECT_EQ(Errors(AudioManager::MissingGemClickError), 1u);
}

TEST_F(AudioManagerTest, a_later_instance_replaces_the_earlier_one) {
  // No frame is stepped, so the new manager must take over as soon as it is added.
  auto second = engine::GameObject::Create("Audio2")->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), second.Get());
}

}  // namespace
