/*
 * Runs the round's lucky gem schedule and plays the spawn sequence when a gem falls due.
 * OnLevelInitialized settles availability and must come before OnPostInit, which gathers the
 * candidate seconds and builds the schedule from both. OnUpdateGameTime then puts the countdown
 * second to the schedule, and a hit starts the coroutine that shows the frame, places the boost
 * and removes the frame. The coroutine can outlast this object, so the two share the _alive flag,
 * which the destructor clears.
 */
#include "round/specials/lucky/lucky_boost_system_feature.h"

#include "engine/core/yield_instruction.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/specials/boosts/boost_handler_feature.h"
#include "round/specials/lucky/lucky_constants.h"
#include "round/specials/lucky/special_blueprints.h"
#include "shell/audio/audio_manager.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<LuckyBoostSystemFeature>(), true);
}

void LuckyBoostSystemFeature::OnCreated() { _prologFrame = SpecialBlueprints::LoadLater(PrologFrameBlueprintKey); }

void LuckyBoostSystemFeature::OnLevelInitialized() {
  const auto& configuration = levelConfigModel ? levelConfigModel->MetagameConfiguration : nullptr;
  _isAvailable = configuration && configuration->LuckyGemAvailable();
}

void LuckyBoostSystemFeature::OnPostInit() {
  _candidates = boostSpawnTimings ? boostSpawnTimings->GetSpawnTimings(BoostType::Lucky()) : std::vector<int>{};
  Initialize();
}

void LuckyBoostSystemFeature::Initialize() {
  LuckySchedule::Round round;
  round.available = _isAvailable;
  if (levelConfigModel) {
    round.force1stLucky = levelConfigModel->Force1stLucky;
    round.force2ndLucky = levelConfigModel->Force2ndLucky;
    if (levelConfigModel->MetagameConfiguration)
      round.moreLuckyEventActive = levelConfigModel->MetagameConfiguration->MoreLuckyEventActive();
  }
  if (boostSystem) round.enabledBoostCount = boostSystem->GetEnabledBoostCount();
  // Starting from a fresh schedule lets Initialize run again without leftovers from the last call.
  _schedule = LuckySchedule();
  _schedule.Initialize(round, _candidates);
}

void LuckyBoostSystemFeature::OnUpdateGameTime(const IngameTimeInfo& time) {
  // Kept before the early return, because CanSpawnLuckyGem falls back on it even when the schedule
  // is inactive.
  _lastTime = time;
  if (!_isAvailable || !_schedule.IsActive()) return;
  if (_schedule.OnSecond(time.CountdownTimeInSeconds())) StartSequence();
}

void LuckyBoostSystemFeature::OnGamePauseStateChanged(bool paused) {
  if (_prologView) _prologView->Pause(paused);
}

void LuckyBoostSystemFeature::StartSequence() {
  ++_sequencesStarted;
  CoroutineExtensions::StartCoroutine(StartSpawnLuckyGemSequence());
}

engine::Coroutine LuckyBoostSystemFeature::StartSpawnLuckyGemSequence() {
  // The coroutine's own copy of the pointer: after each wait it must be read before any member, as
  // the object may be gone by then.
  const auto alive = _alive;
  engine::Ref<engine::GameObject> frame;
  if (_prologFrame && _prologFrame->Get() && boardView) {
    frame = BlueprintLoader::CreateSceneNode(*_prologFrame->Get(), &boardView->gameObject());
    if (frame) _prologView = frame->GetComponent<LuckyGlimmerPrologView>();
    if (_prologView && grid) _prologView->Run(grid->size);
  }
  co_yield std::make_shared<engine::WaitForSeconds>(LuckyBoost::FrameIntroDuration);
  if (!*alive) co_return;
  auto* handler = dynamic_cast<BoostHandlerFeature*>(boostHandler);
  // Picked only after the lead, so the choice fits the board as it is now; a handler of another
  // type counts as no group.
  const auto group = handler ? handler->GetRandomNonBoostedGemGroup() : nullptr;
  if (group) {
    handler->SpawnBoost(boostSystem->GetBoostByBaseType(BoostType::BaseType::Lucky), group);
    if (AudioManager::Instance()) AudioManager::PlayOneShot(AudioManager::AvailableSounds::LuckyGemAppearance);
    co_yield std::make_shared<engine::WaitForSeconds>(LuckyBoost::FrameStayOnGemDuration);
    if (!*alive) co_return;
  } else {
    // Nothing is consumed from the schedule here, and the frame goes at once, without the extra
    // stay.
    engine::Log::Info(NoGroupMessage);
  }
  if (frame) engine::Object::Destroy(frame.Get());
  // Cleared so that a later pause change isn't passed to the destroyed frame.
  _prologView = {};
}

bool LuckyBoostSystemFeature::CanSpawnLuckyGem() const {
  const auto* clock = dynamic_cast<const TimeBasedObjectiveFeature*>(timeBasedObjectiveSystem);
  const IngameTimeInfo time = clock ? clock->Time() : _lastTime;
  // With 9 s on the countdown a gem may still come, with 8 it may not.
  return time.IsEndless() || time.CountdownTimeInSeconds() > LuckyBoost::MinSpawnTime;
}

void LuckyBoostSystemFeature::StartLuckyFromEditor() {
  // Starts the sequence without asking the schedule, so it also works at seconds that aren't lucky
  // ones.
  if (CanSpawnLuckyGem()) StartSequence();
}
