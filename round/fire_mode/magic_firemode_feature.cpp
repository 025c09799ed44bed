/*
 * Turns tap events into a streak count and, once the streak is long enough, into a running fire
 * mode. A valid group or a diamond goes to HandleClick or HandleClickInFireMode depending on
 * _isActive, and OnPostGameUpdate advances the fire-mode clock and checks the time limits.
 * OnLevelInitialized has to run first, since the handlers do nothing until it sets _isAvailable.
 * Time limits, misclicks, a restart and the round's end all finish through StopMagicFireMode.
 */
#include "round/fire_mode/magic_firemode_feature.h"

#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/level/level.h"
#include "round/support/gem_group.h"
#include "shell/audio/audio_manager.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<MagicFiremodeFeature>(), true);

namespace FireConfigs = QmConfiguration::InGame::MagicFireConfigs;
}  // namespace

void MagicFiremodeFeature::OnLevelInitialized() {
  const Level* level = round ? round->currentLevel.get() : nullptr;
  if (level && level->additionalConfig) {
    _isAvailable = level->additionalConfig->count(MagicFireModeAvailableKey) != 0;
    _endlessFireMode = level->additionalConfig->count(EndlessMagicFireModeKey) != 0;
    if (_isAvailable && magicFireBorderView) magicFireBorderView->Init();
  } else {
    _isAvailable = false;
    _endlessFireMode = false;
  }
  _isActive = false;
  ResetOnGameStart();
}

void MagicFiremodeFeature::ResetOnGameStart() {
  _numberOfClicks = 0;
  _numberOfWrongClicks = 0;
  _fireLevelHelper.SetFireLevel(0);
}

std::optional<BoostBaseType> MagicFiremodeFeature::SpawnedBoostOn(const GemGroup* group) const {
  if (!boostSystem || !group) return std::nullopt;
  const SpawnItem* spawned = boostSystem->BoostOnTappedGroup(group);
  if (!spawned) return std::nullopt;
  return spawned->Type.Base();
}

void MagicFiremodeFeature::OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                                  const std::shared_ptr<GemGroup>& group,
                                                  const EntitySet& /*additionalGems*/) {
  if (!_isAvailable) return;
  // The boost's tap handler has taken the group's entry by now; the boost system still
  // knows what the group carried.
  const auto boost = SpawnedBoostOn(group.get());
  if (_isActive) {
    HandleClickInFireMode();
    // The tap above has already stored the clock, so with 4 s of help a tap at 2 s stores 2 and
    // leaves the clock at -2, which delays both the minimum and the cap.
    _fireModeRunningTime -= _boostHelpTime;
  } else {
    HandleClick(_boostHelpTime, !boost.has_value());
  }
  // Read after this tap has used the old value, so a boost helps the next group, and a group
  // without one resets the help to zero.
  const auto help = boost ? FireConfigs::BoostHelpTime(*boost) : std::nullopt;
  _boostHelpTime = help.value_or(0.f);
}

void MagicFiremodeFeature::OnProcessDiamond(const std::shared_ptr<Entity>& /*diamond*/) {
  if (!_isAvailable) return;
  if (_isActive)
    HandleClickInFireMode();
  else
    HandleClick(0.f, false);
}

void MagicFiremodeFeature::HandleClick(float boostHelpTime, bool normalGroup) {
  // Quick gaps are counted, not taps: the first tap leaves the count at 0. After a MysticBomb at
  // the first fire level the gap must stay under 1.3 + 1.5 = 2.8 s.
  if (_lastGemGroupDissolveTime && Engine::time - *_lastGemGroupDissolveTime <
                                       _fireLevelHelper.ClickInterval() + boostHelpTime)
    ++_numberOfClicks;
  else
    _numberOfClicks = 0;
  _lastGemGroupDissolveTime = Engine::time;
  if (_numberOfClicks >= FireConfigs::ClicksToReachFireMode) StartMagicFireMode();
  if (normalGroup) AudioManager::PlayGemClickInARowOneShot(_numberOfClicks);
}

void MagicFiremodeFeature::HandleClickInFireMode() {
  _lastClickInFireModeTime = _fireModeRunningTime;
  if (events) events->ShakeBoard(FireConfigs::BorderShakeDuration);
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::FiremodeGemDissolve);
  AudioManager::PlayGemClickInARowOneShot(AudioManager::GemClickSoundsInARowLength());
}

void MagicFiremodeFeature::OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                                    const std::shared_ptr<GemGroup>& /*group*/) {
  if (!_isAvailable) return;
  // The very first misclick has a gap of 0 and counts. One that comes 1 s or more after the last
  // clears the count without counting itself: misclicks at 0, 3, 3.5 and 4 s give 1, 0, 1, 2.
  const float gap = _lastWrongClickTime ? Engine::time - *_lastWrongClickTime : 0.f;
  _lastWrongClickTime = Engine::time;
  if (gap >= FireConfigs::WrongClicksTimeBetween) {
    _numberOfWrongClicks = 0;
    return;
  }
  ++_numberOfWrongClicks;
  if (_isActive) {
    if (_numberOfWrongClicks >= FireConfigs::MaxWrongClicksDuringFireModeAllowed) StopMagicFireMode();
  } else if (_numberOfWrongClicks >= FireConfigs::MaxWrongClicksAllowed) {
    _numberOfClicks = 0;
    _numberOfWrongClicks = 0;
  }
}

void MagicFiremodeFeature::StartMagicFireMode() {
  if (magicFireBorderView) magicFireBorderView->StartFireMode();
  _isActive = true;
  _fireModeRunningTime = 0;
  if (events) events->MagicFireModeStarted();
}

void MagicFiremodeFeature::StopMagicFireMode() {
  if (magicFireBorderView) magicFireBorderView->StopFireMode();
  _fireLevelHelper.RaiseFireLevel();
  _numberOfClicks = 0;
  _isActive = false;
  const float ranFor = _fireModeRunningTime;
  // Listeners find fire mode already inactive and the level raised, while the running time still
  // holds the full run until the next line.
  if (events) events->MagicFireModeEnded(ranFor);
  _fireModeRunningTime = 0;
}

void MagicFiremodeFeature::OnPostGameUpdate() {
  if (!_isAvailable || !_flow || !_flow->Playing() || !_isActive) return;
  _fireModeRunningTime += Engine::deltaTime;
  // Endless play skips both time limits, but two quick misclicks still end it.
  if (_endlessFireMode) return;
  if (_fireModeRunningTime > FireConfigs::MaxFireDuration) {
    StopMagicFireMode();
    return;
  }
  // Both must hold: at the first level a last tap at 1 s ends it just past 5 s, one at 4.5 s just
  // past 6 s.
  if (_fireModeRunningTime > _fireLevelHelper.MinDuration() && _lastClickInFireModeTime &&
      _fireModeRunningTime - *_lastClickInFireModeTime > _fireLevelHelper.FireClickInterval())
    StopMagicFireMode();
}

void MagicFiremodeFeature::OnGamePauseStateChanged(bool paused) {
  if (_isAvailable && _isActive && magicFireBorderView) magicFireBorderView->PauseFireMode(paused);
}

void MagicFiremodeFeature::OnGameRestarted() {
  if (!_isAvailable) return;
  // Stopping raises the fire level, so the reset has to come after it to bring the level back to
  // 0.
  if (_isActive) StopMagicFireMode();
  ResetOnGameStart();
}

void MagicFiremodeFeature::OnGameHasFinished() {
  if (_isAvailable && _isActive) StopMagicFireMode();
}
