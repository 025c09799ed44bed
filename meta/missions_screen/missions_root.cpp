/*
 * Drives the missions screen from loading to starting the special round. MetaMissionsScreen::Show
 * loads the scene, has MissionsRoot configure itself and then shows it. Configure pulls missions
 * and points from the manager into the rows and the progress view, animating from the previous
 * values to the current ones. Those previous values are brought up to date only after the views
 * have read them, both here and after a paid completion.
 */
#include "meta/missions_screen/missions_root.h"

#include "foundation/logging/zyn_debug.h"
#include "meta/missions/mission_tracking.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/model/game_scenario.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"

namespace {

struct SpecialLevelTexts {
  GameMode mode;
  const char* name;
  const char* description;
};

constexpr SpecialLevelTexts kSpecialLevels[] = {
    {GameMode::DiamondsAsGold, "labelMissionsSpecialTutorial3", "textMissionsSpecialTutorial3"},
    {GameMode::GoldDrop, "labelMissionsSpecialTutorial5", "textMissionsSpecialTutorial5"},
    {GameMode::GemsAsCoins, "labelMissionsSpecialTutorial2", "textMissionsSpecialTutorial2"},
    {GameMode::CollectAllColors, "labelMissionsSpecialTutorial1", "textMissionsSpecialTutorial1"},
    {GameMode::PushPanic, "labelMissionsSpecialTutorial4", "textMissionsSpecialTutorial4"},
    {GameMode::BiggestGroup, "labelMissionsSpecialTutorial6", "textMissionsSpecialTutorial6"},
    {GameMode::CollectGoldDust, "labelMissionsSpecialTutorial8", "textMissionsSpecialTutorial8"},
};

// The result points into the constant table, so it stays valid; null means the mode has no texts
// of its own.
const SpecialLevelTexts* TextsOf(GameMode mode) {
  for (const auto& texts : kSpecialLevels)
    if (texts.mode == mode) return &texts;
  return nullptr;
}

}  // namespace

const char* MissionsRoot::SpecialLevelNameKey(GameMode mode) {
  const auto* texts = TextsOf(mode);
  return texts ? texts->name : nullptr;
}

const char* MissionsRoot::SpecialLevelDescriptionKey(GameMode mode) {
  const auto* texts = TextsOf(mode);
  return texts ? texts->description : nullptr;
}

MissionContainerController* MissionsRoot::RowOf(MissionDifficulty difficulty) const {
  switch (difficulty) {
    case MissionDifficulty::Easy: return _easyMissionContainerController.Get();
    case MissionDifficulty::Medium: return _mediumMissionContainerController.Get();
    case MissionDifficulty::Hard: return _hardMissionContainerController.Get();
  }
  return nullptr;
}

void MissionsRoot::Configure(bool hideNavBar) {
  // False leaves the transition as it was; it does not force the bar to show.
  if (hideNavBar) _navBarTransition = SceneTransition::Hide;
  if (!MissionsManager) return;
  // This runs before the active missions are read, so the rows show the replacements and not
  // yesterday's completed missions.
  MissionsManager->ReplaceActiveCompletedMissionsIfDayPassed();
  if (_progressController) _progressController->Configure();
  // All rows are configured before any mission is handed out. That sets them to None, so a
  // difficulty without an active mission shows no state view, and it gives the modify panels the
  // row they need to look up prices.
  for (auto difficulty : {MissionDifficulty::Easy, MissionDifficulty::Medium, MissionDifficulty::Hard})
    if (auto* row = RowOf(difficulty)) row->Configure(*this);
  const ActiveMissionsMap& active = MissionsManager->ActiveMissions();
  for (auto& [difficulty, mission] : active)
    if (auto* row = RowOf(difficulty); row && mission) row->UpdateModelAndView(*mission);
  UpdatePointsSlider();
  Localize();
  UpdateView();
  // This must follow the row updates and UpdatePointsSlider: they start their animations from
  // PreviousCount and PreviousPoints, and synchronizing earlier would leave nothing to animate.
  MissionsManager->SynchronizePreviousAnimationCounters();
  if (_playButton && !_playBound) {
    _playBound = true;
    auto self = engine::Ref<MissionsRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*_playButton, [self] {
      if (self) self->OnPlayPressed();
    });
  }
  if (_gameFeatures && _funnelTracking && _gameFeatures->IsUnlockedThisLevel(GameFeature::Missions))
    _funnelTracking->TrackFeatureOpened("missions");
}

void MissionsRoot::UpdatePointsSlider() {
  if (_progressController && MissionsManager)
    _progressController->UpdateProgress(MissionsManager->PreviousPoints(), MissionsManager->Points());
}

void MissionsRoot::Localize() {
  if (!MissionsManager) return;
  const auto mode = static_cast<GameMode>(MissionsManager->CurrentSpecialLevel());
  const auto* texts = TextsOf(mode);
  if (!texts) return;  // the scene's own texts stay
  if (_specialLevelName) _specialLevelName->text = L::Format(texts->name);
  if (_specialLevelDescription) _specialLevelDescription->text = L::Format(texts->description);
}

void MissionsRoot::UpdateView() {
  // Without a manager the level counts as locked, so the points view is shown.
  const bool unlocked = MissionsManager && MissionsManager->IsSpecialLevelUnlocked();
  if (_missionsProgress) _missionsProgress->SetActive(!unlocked);
  if (_levelUnlocked) _levelUnlocked->SetActive(unlocked);
  if (_searchLights) _searchLights->SetActive(unlocked);
}

// The slider reads the old and new points before they are synchronized, and UpdateView comes last
// because the added points may have unlocked the level.
void MissionsRoot::OnMissionCompletedByPaying(MissionModel& /*mission*/) {
  UpdatePointsSlider();
  if (MissionsManager) MissionsManager->SynchronizePreviousAnimationCounters();
  UpdateView();
}

void MissionsRoot::OnPlayPressed() {
  if (!MissionsManager || !_gameFeatures || !_commandFactory) return;
  const auto mode = static_cast<GameMode>(MissionsManager->CurrentSpecialLevel());
  std::shared_ptr<GameConfigurationModel> configuration;
  // Creating the configuration can throw for a mode that has no special round. The exception is
  // logged and the press ends there, leaving the screen open.
  try {
    configuration = GameScenario::CreateSpecialMissionGameConfiguration(*_gameFeatures, _regularEventsModel.get(), mode);
  } catch (const std::exception& e) {
    // No special level configured (Normal): no round starts.
    ZynDebug::LogError("Missions", std::string("No special-mission round: ") + e.what());
    return;
  }
  _commandFactory->Get<LoadIngameAsyncCommand>()->ExecuteAsync(std::move(configuration));
}

engine::RoutinePtr MetaMissionsScreen::Show(bool hideNavBar) {
  if (!_commandFactory) return nullptr;
  // The lambda takes its values as parameters instead of capturing them. Parameters are copied
  // into the coroutine's frame, while captures would live in the temporary lambda, which is gone
  // once Show returns.
  return [](CommandFactory* factory, bool hideNavBar) -> engine::Coroutine {
    // Tracked before loading, so the event is sent even when no scene root comes back.
    TrackMissionAction("open_missions", nullptr);
    auto load = factory->Get<LoadModalSceneCommand<MissionsRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    auto root = load->LoadedSceneRoot();
    if (!root) co_return;
    // The screen is filled before ShowModal, so it never appears with unconfigured rows.
    root->Configure(hideNavBar);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(_commandFactory, hideNavBar)
             .Share();
}
