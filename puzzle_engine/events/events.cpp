#include "puzzle_engine/events/events.h"

#include "puzzle_engine/events/ingame_time_info.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

// The board injector learns the dispatcher and every feature it is wired to before any
// is first injected.
[[maybe_unused]] const bool registered = [] {
  BoardTypes::RegisterDispatcher<Events>();
  BoardTypes::Register<Events, BoostHandler, LuckyBoostSystem, BinaryBlackHoleBoost, BlackHoleBoost, ColorSplashBoost,
                       EmpoweredColorSplashBoost, FlowerCubeBoost, LuckyGemBoost, MysticBombBoost, SuperCubeBoost,
                       SuperNovaBlackHoleBoost, TimeBonusBoost, IOSLikeQuillowmereAgent, BoardBackgroundFrame,
                       QuillowmereFlow, SettledEntitiesWatcher, TimeBasedObjectiveSystem, TapperGemGroupHandler,
                       ResourcesLoader, ConsoleLogger, ActiveDiamondSystem, GoldDiamond, LaserDiamond, LoveBurstDiamond,
                       MagicDiamond, PlasmaDiamond, SpawnDiamondsSystem, TripleFireDiamond,
                       BoostSpawnGemGroupHighlightEffect, GemDestroyEffectSystem, ShowAvailableGemSetEffect,
                       GemGroupSeeker, NoGroupResolver, GemGroupHandler, InvalidGemGroupHandler, MagicFiremodeSystem,
                       FrenzyCoinGemGroupHandler, GoldDustGemGroupHandler, EoRProgressTracker,
                       EoRTrackingProgressTracker, IngameMissionProgressTracker, IngameStatisticsTracker,
                       TopTricklingSystem, Gem, Spawner>();
  return true;
}();

}  // namespace

const BoostType& Boost::Type() const {
  throw engine::NotSupportedException("Boost Failure: the neutral boost has no kind!");
}

void Events::PostInit() {
  Call(quillowmereFlow).OnPostInit();
  Call(activeDiamondSystem).OnPostInit();
  Call(flowerCubeBoost).OnPostInit();
  Call(binaryBlackHoleBoost).OnPostInit();
  Call(luckyGemBoost).OnPostInit();
  Call(luckyBoostSystem).OnPostInit();
  Call(superNovaBlackHoleBoost).OnPostInit();
  Call(loveBurstDiamond).OnPostInit();
  Call(plasmaDiamond).OnPostInit();
  Call(laserDiamond).OnPostInit();
  Call(tripleFireDiamond).OnPostInit();
  Call(magicDiamond).OnPostInit();
  Call(spawnDiamondsSystem).OnPostInit();
  Call(empoweredColorSplashBoost).OnPostInit();
  Call(goldDustGemGroupHandler).OnPostInit();
  Call(colorSplashBoost).OnPostInit();
  Call(timeBonusBoost).OnPostInit();
  Call(frenzyCoinGemGroupHandler).OnPostInit();
  Call(goldDiamond).OnPostInit();
  Call(blackHoleBoost).OnPostInit();
  Call(superCubeBoost).OnPostInit();
  Call(gemGroupHandler).OnPostInit();
  Call(mysticBombBoost).OnPostInit();
  Call(boostHandler).OnPostInit();
}

void Events::AlteredGemGroup(const std::shared_ptr<GemGroup>& previous, const std::shared_ptr<GemGroup>& current) {
  Call(showAvailableGemSetEffect).OnAlteredGemGroup(previous, current);
  Call(boostSpawnGemGroupHighlightEffect).OnAlteredGemGroup(previous, current);
  Call(boostHandler).OnAlteredGemGroup(previous, current);
}

void Events::RemovedGemGroup(const std::shared_ptr<GemGroup>& group) {
  Call(showAvailableGemSetEffect).OnRemovedGemGroup(group);
  Call(boostHandler).OnRemovedGemGroup(group);
}

void Events::PostGameUpdate() {
  Call(timeBasedObjectiveSystem).OnPostGameUpdate();
  Call(magicFiremodeSystem).OnPostGameUpdate();
  Call(settledEntitiesWatcher).OnPostGameUpdate();
  Call(spawnDiamondsSystem).OnPostGameUpdate();
  Call(invalidGemGroupHandler).OnPostGameUpdate();
  Call(gemGroupSeeker).OnPostGameUpdate();
  Call(quillowmereFlow).OnPostGameUpdate();
  Call(boostHandler).OnPostGameUpdate();
}

void Events::ProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& listGroups) {
  Call(noGroupResolver).OnProcessGemGroupList(listGroups);
  Call(showAvailableGemSetEffect).OnProcessGemGroupList(listGroups);
}

void Events::LevelInitialized() {
  Call(luckyBoostSystem).OnLevelInitialized();
  Call(topTricklingSystem).OnLevelInitialized();
  Call(flowerCubeBoost).OnLevelInitialized();
  Call(luckyGemBoost).OnLevelInitialized();
  Call(laserDiamond).OnLevelInitialized();
  Call(superNovaBlackHoleBoost).OnLevelInitialized();
  Call(tripleFireDiamond).OnLevelInitialized();
  Call(loveBurstDiamond).OnLevelInitialized();
  Call(binaryBlackHoleBoost).OnLevelInitialized();
  Call(magicDiamond).OnLevelInitialized();
  Call(goldDiamond).OnLevelInitialized();
  Call(empoweredColorSplashBoost).OnLevelInitialized();
  Call(magicFiremodeSystem).OnLevelInitialized();
  Call(plasmaDiamond).OnLevelInitialized();
  Call(timeBonusBoost).OnLevelInitialized();
  Call(quillowmereFlow).OnLevelInitialized();
  Call(colorSplashBoost).OnLevelInitialized();
  Call(blackHoleBoost).OnLevelInitialized();
  Call(mysticBombBoost).OnLevelInitialized();
  Call(ingameMissionProgressTracker).OnLevelInitialized();
  Call(eoRTrackingProgressTracker).OnLevelInitialized();
  Call(eoRProgressTracker).OnLevelInitialized();
  Call(tapperGemGroupHandler).OnLevelInitialized();
  Call(timeBasedObjectiveSystem).OnLevelInitialized();
  Call(superCubeBoost).OnLevelInitialized();
  Call(resourcesLoader).OnLevelInitialized();
}

void Events::GameQuit() {
  Call(ingameMissionProgressTracker).OnGameQuit();
}

void Events::GameRestarted() {
  Call(ingameMissionProgressTracker).OnGameRestarted();
  Call(magicFiremodeSystem).OnGameRestarted();
}

void Events::GameHasFinished() {
  Call(showAvailableGemSetEffect).OnGameHasFinished();
  Call(magicFiremodeSystem).OnGameHasFinished();
  Call(eoRTrackingProgressTracker).OnGameHasFinished();
  Call(timeBonusBoost).OnGameHasFinished();
  Call(ingameMissionProgressTracker).OnGameHasFinished();
  Call(eoRProgressTracker).OnGameHasFinished();
}

bool Events::ProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                                  EntitySet& additionalGems) {
  if (Call(empoweredColorSplashBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(flowerCubeBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(luckyGemBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(superNovaBlackHoleBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(binaryBlackHoleBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(superCubeBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(blackHoleBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(mysticBombBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(timeBonusBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(colorSplashBoost).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(goldDustGemGroupHandler).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  if (Call(frenzyCoinGemGroupHandler).OnProcessGemGroupInput(item, group, additionalGems)) return true;
  return Call(gemGroupHandler).OnProcessGemGroupInput(item, group, additionalGems);
}

void Events::EntitiesSettled() {
  Call(gemGroupSeeker).OnEntitiesSettled();
  Call(iOSLikeQuillowmereAgent).OnEntitiesSettled();
  Call(showAvailableGemSetEffect).OnEntitiesSettled();
}

void Events::PreGameUpdate() {
  Call(iOSLikeQuillowmereAgent).OnPreGameUpdate();
}

void Events::UpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>& grid) {
  Call(boardBackgroundFrame).OnUpdateBoardBackgrounds(size, grid);
}

void Events::BoostClicked(const BoostType& clickedBoostType) {
  Call(ingameStatisticsTracker).OnBoostClicked(clickedBoostType);
}

void Events::BoostDissolvedGems(const BoostType& boostType, int gemsDissolved) {
  Call(ingameStatisticsTracker).OnBoostDissolvedGems(boostType, gemsDissolved);
}

void Events::DiamondDissolvedGems(DiamondTypes diamondType, int gemsDissolved) {
  Call(ingameStatisticsTracker).OnDiamondDissolvedGems(diamondType, gemsDissolved);
}

void Events::InitLevel() {}

bool Events::LevelWon() {
  return Call(quillowmereFlow).OnLevelWon();
}

void Events::UpdateGameTime(const IngameTimeInfo& time) {
  // The time info is a value: each handler gets its own copy, so none sees another's changes.
  {
    const IngameTimeInfo copy = time;
    Call(quillowmereFlow).OnUpdateGameTime(copy);
  }
  {
    const IngameTimeInfo copy = time;
    Call(luckyBoostSystem).OnUpdateGameTime(copy);
  }
  {
    const IngameTimeInfo copy = time;
    Call(boostHandler).OnUpdateGameTime(copy);
  }
}

void Events::GamePauseStateChanged(bool paused) {
  Call(magicFiremodeSystem).OnGamePauseStateChanged(paused);
  Call(luckyBoostSystem).OnGamePauseStateChanged(paused);
  Call(timeBasedObjectiveSystem).OnGamePauseStateChanged(paused);
  Call(quillowmereFlow).OnGamePauseStateChanged(paused);
}

void Events::EntityArrived(const std::shared_ptr<Entity>& e) {
  Call(quillowmereFlow).OnEntityArrived(e);
}

void Events::PauseButtonClicked() {
  Call(quillowmereFlow).OnPauseButtonClicked();
}

bool Events::OutOfMoves() {
  return true;
}

void Events::BuyExtraMoves() {}

void Events::LevelLost() {}

void Events::MoveMade() {}

bool Events::ProcessMatch(const std::shared_ptr<Match>& /*match*/) {
  return true;
}

void Events::Tap(const std::shared_ptr<Entity>& /*subject*/) {}

void Events::Trickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors) {
  Call(topTricklingSystem).OnTrickle(preventMatches, setToFinalPosition, forceAssignColors);
}

void Events::Exception(std::exception_ptr ex) {
  Call(consoleLogger).OnException(ex);
}

void Events::Log(const std::string& message) {
  Call(consoleLogger).OnLog(message);
}

bool Events::SpawnDiamond(DiamondTypes type, IntVector2 position) {
  if (Call(loveBurstDiamond).OnSpawnDiamond(type, position)) return true;
  if (Call(laserDiamond).OnSpawnDiamond(type, position)) return true;
  if (Call(tripleFireDiamond).OnSpawnDiamond(type, position)) return true;
  if (Call(plasmaDiamond).OnSpawnDiamond(type, position)) return true;
  if (Call(magicDiamond).OnSpawnDiamond(type, position)) return true;
  return Call(goldDiamond).OnSpawnDiamond(type, position);
}

void Events::ProcessDiamond(const std::shared_ptr<Entity>& item) {
  Call(loveBurstDiamond).OnProcessDiamond(item);
  Call(activeDiamondSystem).OnProcessDiamond(item);
  Call(laserDiamond).OnProcessDiamond(item);
  Call(tripleFireDiamond).OnProcessDiamond(item);
  Call(plasmaDiamond).OnProcessDiamond(item);
  Call(magicDiamond).OnProcessDiamond(item);
  Call(goldDiamond).OnProcessDiamond(item);
  Call(magicFiremodeSystem).OnProcessDiamond(item);
}

void Events::DiamondSpawned(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity) {
  Call(quillowmereFlow).OnDiamondSpawned(type, diamondEntity);
  Call(showAvailableGemSetEffect).OnDiamondSpawned(type, diamondEntity);
}

void Events::DiamondDissolved(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity) {
  Call(activeDiamondSystem).OnDiamondDissolved(type, diamondEntity);
  Call(quillowmereFlow).OnDiamondDissolved(type, diamondEntity);
  Call(ingameStatisticsTracker).OnDiamondDissolved(type, diamondEntity);
}

void Events::ProcessValidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                                  const EntitySet& additionalGems) {
  Call(magicFiremodeSystem).OnProcessValidGemGroup(item, group, additionalGems);
  Call(ingameStatisticsTracker).OnProcessValidGemGroup(item, group, additionalGems);
  Call(showAvailableGemSetEffect).OnProcessValidGemGroup(item, group, additionalGems);
  Call(spawnDiamondsSystem).OnProcessValidGemGroup(item, group, additionalGems);
}

void Events::ProcessInvalidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group) {
  Call(magicFiremodeSystem).OnProcessInvalidGemGroup(item, group);
  Call(ingameStatisticsTracker).OnProcessInvalidGemGroup(item, group);
  Call(invalidGemGroupHandler).OnProcessInvalidGemGroup(item, group);
  Call(spawnDiamondsSystem).OnProcessInvalidGemGroup(item, group);
}

void Events::RemoveSpawnedBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) {
  Call(boostSpawnGemGroupHighlightEffect).OnRemoveSpawnedBoost(boost, group);
}

void Events::DisableSpawnedBoost(const std::string& gemGroupId) {
  Call(boostSpawnGemGroupHighlightEffect).OnDisableSpawnedBoost(gemGroupId);
}

void Events::BoostSpawned(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) {
  Call(boostSpawnGemGroupHighlightEffect).OnBoostSpawned(boost, group);
}

void Events::InitCover(const std::shared_ptr<Entity>& /*e*/) {}

void Events::EntityDestroyed(const std::shared_ptr<Entity>& /*entity*/) {}

void Events::LevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  Call(spawner).OnLevelEditorInitBrushes(brushGroups);
  Call(gem).OnLevelEditorInitBrushes(brushGroups);
}

void Events::LevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& /*possibleObjectives*/) {}

bool Events::CanBeDestroyed(const std::shared_ptr<Entity>& /*subject*/, const std::shared_ptr<Match>& /*match*/) {
  return true;
}

void Events::InitField(const std::shared_ptr<Entity>& e) {
  Call(spawner).OnInitField(e);
}

void Events::LevelEditorInitField(const std::shared_ptr<Entity>& e) {
  Call(spawner).OnLevelEditorInitField(e);
}

bool Events::LevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) {
  return Call(spawner).OnLevelEditorSerializeEntity(e, serialized);
}

void Events::LevelEditorEntityDestroyed(const std::shared_ptr<Entity>& /*e*/) {}

void Events::LevelEditorPainted(IntVector2 /*gridPosition*/) {}

void Events::LevelEditorBoardViewCreated() {}

void Events::LevelEditorEntityReplaced(const std::shared_ptr<Entity>& /*old*/,
                                       const std::shared_ptr<Entity>& /*newEntity*/) {}

void Events::TryFillSpawnQueue(const std::shared_ptr<Entity>& /*field*/) {}

void Events::LevelEditorBrushGroupSelected(const std::shared_ptr<BrushGroup>& /*brushGroup*/) {}

void Events::LevelEditorLevelInitialized() {}

void Events::InitItem(const std::shared_ptr<Entity>& e) {
  Call(gem).OnInitItem(e);
}

bool Events::NeedsSmartAssignment(const std::shared_ptr<Entity>& /*e*/) {
  return true;
}

void Events::Hit(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) {
  Call(goldDustGemGroupHandler).OnHit(subject, match);
  Call(frenzyCoinGemGroupHandler).OnHit(subject, match);
}

void Events::LevelEditorSerializeLevel(const std::shared_ptr<Level>& /*level*/) {}

void Events::Trigger(const std::shared_ptr<Entity>& /*subject*/, TriggerType /*type*/,
                     const std::shared_ptr<Match>& /*match*/) {}

bool Events::CheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& /*triggeredEntity*/) {
  return true;
}

void Events::LevelEditorInitItem(const std::shared_ptr<Entity>& /*e*/) {}

void Events::LevelEditorInitCover(const std::shared_ptr<Entity>& /*e*/) {}

void Events::PushItem(const std::shared_ptr<Entity>& /*subject*/, const std::shared_ptr<Match>& /*match*/) {}

bool Events::CheckForValidSwap(const std::shared_ptr<Entity>& /*a*/, const std::shared_ptr<Entity>& /*b*/,
                               const std::shared_ptr<Entity>& /*targetField*/) {
  return false;
}

void Events::PowerUpCharged() {}

void Events::LevelEditorInitAdditionalConfigViews(
    const std::shared_ptr<LevelEditorAdditionalConfigView>& /*configView*/) {}

void Events::ProcessInput() {
  Call(tapperGemGroupHandler).OnProcessInput();
}

void Events::BeforeSerialize() {}

void Events::AfterDeserialize() {}

MatchList Events::ProcessArrivingEntities(const std::vector<std::shared_ptr<Entity>>& /*arrivingEntities*/) {
  return nullptr;
}

void Events::ScoreChanged(int newScore) {
  Call(ingameStatisticsTracker).OnScoreChanged(newScore);
}

void Events::GoldChanged(int newGoldBars) {
  Call(ingameStatisticsTracker).OnGoldChanged(newGoldBars);
}

void Events::ExtraCoinsChanged(int newCoins) {
  Call(ingameStatisticsTracker).OnExtraCoinsChanged(newCoins);
}

void Events::PostRemoveGems(const std::vector<std::shared_ptr<Entity>>& gems, GemDestroyEffectType destroyEffect) {
  Call(gemDestroyEffectSystem).OnPostRemoveGems(gems, destroyEffect);
}

void Events::MagicFireModeStarted() {
  Call(ingameStatisticsTracker).OnMagicFireModeStarted();
  Call(boardBackgroundFrame).OnMagicFireModeStarted();
  Call(quillowmereFlow).OnMagicFireModeStarted();
}

void Events::MagicFireModeEnded(float duration) {
  Call(boardBackgroundFrame).OnMagicFireModeEnded(duration);
  Call(quillowmereFlow).OnMagicFireModeEnded(duration);
}

void Events::ShakeBoard(float duration) {
  Call(boardBackgroundFrame).OnShakeBoard(duration);
}

void Events::EnableFadedOutBackgroundOverlay(bool enable) {
  Call(boardBackgroundFrame).OnEnableFadedOutBackgroundOverlay(enable);
}

void Events::FreezeGame(bool freezeTrickling) {
  Call(quillowmereFlow).OnFreezeGame(freezeTrickling);
}

void Events::FreezeInput(bool freezeInput) {
  Call(tapperGemGroupHandler).OnFreezeInput(freezeInput);
}

void Events::UpdateDiamondBarByPercentage(float percentage) {
  Call(spawnDiamondsSystem).OnUpdateDiamondBarByPercentage(percentage);
}

engine::RoutinePtr Events::InitAndStartLevel() {
  return nullptr;
}

void Events::StartLevel() {}

void Events::PauseGameplay(const void* /*token*/, bool /*isPaused*/) {}

void Events::EnableColorAssignment(bool enable) {
  Call(topTricklingSystem).OnEnableColorAssignment(enable);
}

void Events::ConfirmDirection(IntVector2 pos, Direction dir) {
  Call(topTricklingSystem).OnConfirmDirection(pos, dir);
}

std::shared_ptr<TricklingAreas> Events::CreateGridAreas() {
  return nullptr;
}

void Events::LevelEditorExtendAdditionalConfigView(
    const std::shared_ptr<LevelEditorAdditionalConfigView>& /*configView*/, engine::LayoutGroup* /*layout*/) {}

Direction Events::ComputeDirection(IntVector2 /*from*/, IntVector2 /*to*/) {
  return Direction::Down;
}

void Events::LevelEditorTapEntity(const std::shared_ptr<Entity>& /*e*/) {}

void Events::LevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets) {
  Call(spawner).OnLevelEditorSpawningSetsChanged(spawningSets);
}

engine::RoutinePtr Events::LoadAssets() {
  return Call(resourcesLoader).OnLoadAssets();
}

engine::RoutinePtr Events::PreloadAssetBundles(const std::shared_ptr<DownloadMonitor>& monitor) {
  return Call(resourcesLoader).OnPreloadAssetBundles(monitor);
}

std::shared_ptr<IAssetBundleManagerFactory> Events::GetAssetBundleManagerFactory() {
  return nullptr;
}

void Events::LogError(const std::string& title, const std::string& message) {
  Call(consoleLogger).OnLogError(title, message);
}

void Events::AssetsLoaded() {}

bool Events::LevelEditorUpdateAutoAmountObjective(const std::shared_ptr<Objective>& /*progressObjective*/) {
  return true;
}

void Events::RegisterAssetProxiesToPreload() {}

void Events::EntityViewCreated(const std::shared_ptr<Entity>& /*e*/) {}

void Events::MigrateLevelJson(JSONObject& /*level*/, int /*fromVersion*/) {}

void Events::MigrateLevelObject(const std::shared_ptr<Level>& /*level*/,
                                const std::shared_ptr<LevelList>& /*allLevels*/, int /*fromVersion*/) {}

void Events::ShowEntityIsNotSwappableTo(const std::shared_ptr<Entity>& /*entity*/, IntVector2 /*to*/) {}
