/*
 * Passes each board event on to the features that handle it. Events without a result go through
 * Notify, except UpdateGameTime, which walks its features with Each; ProcessGemGroupInput and
 * SpawnDiamond go through Offer, and the other events with a result go through Answer. The first
 * argument of Offer and Answer is the result for the case that no feature is wired. A Row replaces
 * the order of the feature list, so a feature that gains a handler for such an event needs a place
 * in the Row as well.
 */
#include "puzzle_engine/events/events.h"

#include "puzzle_engine/events/ingame_time_info.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

// The board injector learns the dispatcher and every feature it is wired to before any
// is first injected.
[[maybe_unused]] const bool registered = (Events::Register<Events>(), true);

}  // namespace

// The return type is a reference and the neutral boost has no BoostType to refer to, so this body
// throws on every call instead of returning. Code that may hold a plain Boost has to be ready for
// the exception.
const BoostType& Boost::Type() const {
  throw engine::NotSupportedException("Boost Failure: the neutral boost has no kind!");
}

// BoostHandler opens the feature list but closes this row, so the ten single boosts have had their
// call before it runs. Sorting the row like the list would put it in front of them.
void Events::PostInit() {
  Notify<on::PostInit,
         Row<QuillowmereFlow, ActiveDiamondSystem, FlowerCubeBoost, BinaryBlackHoleBoost, LuckyGemBoost,
             LuckyBoostSystem, SuperNovaBlackHoleBoost, LoveBurstDiamond, PlasmaDiamond, LaserDiamond,
             TripleFireDiamond, MagicDiamond, SpawnDiamondsSystem, EmpoweredColorSplashBoost, GoldDustGemGroupHandler,
             ColorSplashBoost, TimeBonusBoost, FrenzyCoinGemGroupHandler, GoldDiamond, BlackHoleBoost, SuperCubeBoost,
             GemGroupHandler, MysticBombBoost, BoostHandler>>();
}

// The row runs against the feature list: places 31, 29 and 1. ShowAvailableGemSetEffect hears of
// the change first and BoostHandler last.
void Events::AlteredGemGroup(const std::shared_ptr<GemGroup>& previous, const std::shared_ptr<GemGroup>& current) {
  Notify<on::AlteredGemGroup, Row<ShowAvailableGemSetEffect, BoostSpawnGemGroupHighlightEffect, BoostHandler>>(previous,
                                                                                                               current);
}

// Same relative order as for an altered group, without the highlight effect. There is no successor
// group, so handlers get only the one that has gone.
void Events::RemovedGemGroup(const std::shared_ptr<GemGroup>& group) {
  Notify<on::RemovedGemGroup, Row<ShowAvailableGemSetEffect, BoostHandler>>(group);
}

// A throw ends the walk for this call: if SpawnDiamondsSystem, the fourth of eight, throws, the
// four from InvalidGemGroupHandler to BoostHandler are not reached. InvalidGemGroupHandler has its
// turn before GemGroupSeeker, the reverse of their list order.
void Events::PostGameUpdate() {
  Notify<on::PostGameUpdate,
         Row<TimeBasedObjectiveSystem, MagicFiremodeSystem, SettledEntitiesWatcher, SpawnDiamondsSystem,
             InvalidGemGroupHandler, GemGroupSeeker, QuillowmereFlow, BoostHandler>>();
}

// NoGroupResolver has finished with the groups by the time ShowAvailableGemSetEffect gets them; in
// list order (places 33 and 31) it would be the other way round. An empty vector is passed on like
// any other.
void Events::ProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& listGroups) {
  Notify<on::ProcessGemGroupList, Row<NoGroupResolver, ShowAvailableGemSetEffect>>(listGroups);
}

// Of the 26 features here ResourcesLoader comes last, although it is 19th in the list, so the
// boosts and diamonds have had their call before it. EoRTrackingProgressTracker goes ahead of
// EoRProgressTracker, as it does in GameHasFinished and against the list.
void Events::LevelInitialized() {
  Notify<
      on::LevelInitialized,
      Row<LuckyBoostSystem, TopTricklingSystem, FlowerCubeBoost, LuckyGemBoost, LaserDiamond, SuperNovaBlackHoleBoost,
          TripleFireDiamond, LoveBurstDiamond, BinaryBlackHoleBoost, MagicDiamond, GoldDiamond,
          EmpoweredColorSplashBoost, MagicFiremodeSystem, PlasmaDiamond, TimeBonusBoost, QuillowmereFlow,
          ColorSplashBoost, BlackHoleBoost, MysticBombBoost, IngameMissionProgressTracker, EoRTrackingProgressTracker,
          EoRProgressTracker, TapperGemGroupHandler, TimeBasedObjectiveSystem, SuperCubeBoost, ResourcesLoader>>();
}

void Events::GameQuit() { Notify<on::GameQuit>(); }

// The mission tracker goes first here, while the list has it at place 41, behind
// MagicFiremodeSystem at 36.
void Events::GameRestarted() { Notify<on::GameRestarted, Row<IngameMissionProgressTracker, MagicFiremodeSystem>>(); }

// TimeBonusBoost stands between the trackers: whatever it changes at the end of the game is there
// for IngameMissionProgressTracker and EoRProgressTracker, which follow it, but not yet for
// EoRTrackingProgressTracker, which precedes it.
void Events::GameHasFinished() {
  Notify<on::GameHasFinished, Row<ShowAvailableGemSetEffect, MagicFiremodeSystem, EoRTrackingProgressTracker,
                                  TimeBonusBoost, IngameMissionProgressTracker, EoRProgressTracker>>();
}

// The order decides who gets the input, since the first true ends the walk.
// EmpoweredColorSplashBoost is asked before ColorSplashBoost, and the two other black hole boosts
// before BlackHoleBoost. GemGroupHandler is last, so it sees only what the ten boosts and the gold
// dust and frenzy coin handlers have turned down; placed earlier it could take input from them.
bool Events::ProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                                  EntitySet& additionalGems) {
  // The leading false matters only when nothing is wired. With these thirteen the result is the
  // first true, or else the false of GemGroupHandler.
  return Offer<on::ProcessGemGroupInput,
               Row<EmpoweredColorSplashBoost, FlowerCubeBoost, LuckyGemBoost, SuperNovaBlackHoleBoost,
                   BinaryBlackHoleBoost, SuperCubeBoost, BlackHoleBoost, MysticBombBoost, TimeBonusBoost,
                   ColorSplashBoost, GoldDustGemGroupHandler, FrenzyCoinGemGroupHandler, GemGroupHandler>>(
      false, item, group, additionalGems);
}

// GemGroupSeeker leads although it is behind the other two in the list (places 32, 13 and 31), so
// both run after its pass over the settled board.
void Events::EntitiesSettled() {
  Notify<on::EntitiesSettled, Row<GemGroupSeeker, IOSLikeQuillowmereAgent, ShowAvailableGemSetEffect>>();
}

void Events::PreGameUpdate() { Notify<on::PreGameUpdate>(); }

void Events::UpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>& grid) {
  Notify<on::UpdateBoardBackgrounds>(size, grid);
}

void Events::BoostClicked(const BoostType& clickedBoostType) { Notify<on::BoostClicked>(clickedBoostType); }

void Events::BoostDissolvedGems(const BoostType& boostType, int gemsDissolved) {
  Notify<on::BoostDissolvedGems>(boostType, gemsDissolved);
}

void Events::DiamondDissolvedGems(DiamondTypes diamondType, int gemsDissolved) {
  Notify<on::DiamondDissolvedGems>(diamondType, gemsDissolved);
}

void Events::InitLevel() { Notify<on::InitLevel>(); }

// The fallback is false here and true in OutOfMoves: with neither event wired, a caller sees a
// level that is not won and has no moves left.
bool Events::LevelWon() { return Answer<on::LevelWon>(false); }

void Events::UpdateGameTime(const IngameTimeInfo& time) {
  // The time info is a value: each handler gets its own copy, so none sees another's changes.
  Each<Row<QuillowmereFlow, LuckyBoostSystem, BoostHandler>>([&](auto& feature) {
    // Made inside the lambda, hence once per feature: three features, three copies. As a const
    // object it can be handed only to handlers that take it by value or by const reference.
    const IngameTimeInfo copy = time;
    // Called by name instead of through an on:: tag, so a type in this Row that has no
    // OnUpdateGameTime does not compile.
    feature.OnUpdateGameTime(copy);
  });
}

// The order is the same for pausing and resuming: MagicFiremodeSystem is told first both times,
// and the walk is not reversed on resume.
void Events::GamePauseStateChanged(bool paused) {
  Notify<on::GamePauseStateChanged,
         Row<MagicFiremodeSystem, LuckyBoostSystem, TimeBasedObjectiveSystem, QuillowmereFlow>>(paused);
}

void Events::EntityArrived(const std::shared_ptr<Entity>& e) { Notify<on::EntityArrived>(e); }

void Events::PauseButtonClicked() { Notify<on::PauseButtonClicked>(); }

bool Events::OutOfMoves() { return Answer<on::OutOfMoves>(true); }

void Events::BuyExtraMoves() { Notify<on::BuyExtraMoves>(); }

void Events::LevelLost() { Notify<on::LevelLost>(); }

void Events::MoveMade() { Notify<on::MoveMade>(); }

// With a fallback of true, a caller cannot tell a match that a feature answered for from one that
// had no feature wired.
bool Events::ProcessMatch(const std::shared_ptr<Match>& match) { return Answer<on::ProcessMatch>(true, match); }

void Events::Tap(const std::shared_ptr<Entity>& subject) { Notify<on::Tap>(subject); }

void Events::Trickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors) {
  Notify<on::Trickle>(preventMatches, setToFinalPosition, forceAssignColors);
}

// The pointer is passed on without being rethrown. A handler that needs the type or message has to
// use std::rethrow_exception inside its own try block.
void Events::Exception(std::exception_ptr ex) { Notify<on::Exception>(ex); }

void Events::Log(const std::string& message) { Notify<on::Log>(message); }

// Each diamond has to answer false for a type that is not its own, or it hides those behind it: a
// true from LaserDiamond, the second, keeps TripleFireDiamond and the three after it from being
// asked.
bool Events::SpawnDiamond(DiamondTypes type, IntVector2 position) {
  return Offer<on::SpawnDiamond,
               Row<LoveBurstDiamond, LaserDiamond, TripleFireDiamond, PlasmaDiamond, MagicDiamond, GoldDiamond>>(
      false, type, position);
}

// Not a chain like SpawnDiamond: all eight handlers get the item even when an earlier one has
// acted on it, so each has to find out for itself whether the item concerns it.
void Events::ProcessDiamond(const std::shared_ptr<Entity>& item) {
  Notify<on::ProcessDiamond, Row<LoveBurstDiamond, ActiveDiamondSystem, LaserDiamond, TripleFireDiamond, PlasmaDiamond,
                                 MagicDiamond, GoldDiamond, MagicFiremodeSystem>>(item);
}

void Events::DiamondSpawned(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity) {
  Notify<on::DiamondSpawned>(type, diamondEntity);
}

// ActiveDiamondSystem is told before QuillowmereFlow, against their list order, and the statistics
// come last.
void Events::DiamondDissolved(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity) {
  Notify<on::DiamondDissolved, Row<ActiveDiamondSystem, QuillowmereFlow, IngameStatisticsTracker>>(type, diamondEntity);
}

// MagicFiremodeSystem runs before IngameStatisticsTracker, so the statistics see any change this
// same group made to the fire mode.
void Events::ProcessValidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                                  const EntitySet& additionalGems) {
  Notify<on::ProcessValidGemGroup,
         Row<MagicFiremodeSystem, IngameStatisticsTracker, ShowAvailableGemSetEffect, SpawnDiamondsSystem>>(
      item, group, additionalGems);
}

// Mirrors the row for a valid group; only the third place differs, with InvalidGemGroupHandler
// instead of ShowAvailableGemSetEffect. A change to the order in one row usually needs a look at
// the other.
void Events::ProcessInvalidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group) {
  Notify<on::ProcessInvalidGemGroup,
         Row<MagicFiremodeSystem, IngameStatisticsTracker, InvalidGemGroupHandler, SpawnDiamondsSystem>>(item, group);
}

void Events::RemoveSpawnedBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) {
  Notify<on::RemoveSpawnedBoost>(boost, group);
}

void Events::DisableSpawnedBoost(const std::string& gemGroupId) { Notify<on::DisableSpawnedBoost>(gemGroupId); }

void Events::BoostSpawned(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) {
  Notify<on::BoostSpawned>(boost, group);
}

void Events::InitCover(const std::shared_ptr<Entity>& e) { Notify<on::InitCover>(e); }

void Events::EntityDestroyed(const std::shared_ptr<Entity>& entity) { Notify<on::EntityDestroyed>(entity); }

// Spawner goes before Gem, the reverse of places 45 and 44. Both are given the one list of brush
// groups, so their order can show in the order of its entries.
void Events::LevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  Notify<on::LevelEditorInitBrushes, Row<Spawner, Gem>>(brushGroups);
}

void Events::LevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  Notify<on::LevelEditorInitPossibleObjectives>(possibleObjectives);
}

// An entity that no feature speaks up for may be destroyed, because the fallback is true.
bool Events::CanBeDestroyed(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) {
  return Answer<on::CanBeDestroyed>(true, subject, match);
}

void Events::InitField(const std::shared_ptr<Entity>& e) { Notify<on::InitField>(e); }

void Events::LevelEditorInitField(const std::shared_ptr<Entity>& e) { Notify<on::LevelEditorInitField>(e); }

// When nothing is wired the answer is false and the string stays as the caller passed it.
bool Events::LevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) {
  return Answer<on::LevelEditorSerializeEntity>(false, e, serialized);
}

void Events::LevelEditorEntityDestroyed(const std::shared_ptr<Entity>& e) { Notify<on::LevelEditorEntityDestroyed>(e); }

void Events::LevelEditorPainted(IntVector2 gridPosition) { Notify<on::LevelEditorPainted>(gridPosition); }

void Events::LevelEditorBoardViewCreated() { Notify<on::LevelEditorBoardViewCreated>(); }

void Events::LevelEditorEntityReplaced(const std::shared_ptr<Entity>& old, const std::shared_ptr<Entity>& newEntity) {
  Notify<on::LevelEditorEntityReplaced>(old, newEntity);
}

void Events::TryFillSpawnQueue(const std::shared_ptr<Entity>& field) { Notify<on::TryFillSpawnQueue>(field); }

void Events::LevelEditorBrushGroupSelected(const std::shared_ptr<BrushGroup>& brushGroup) {
  Notify<on::LevelEditorBrushGroupSelected>(brushGroup);
}

void Events::LevelEditorLevelInitialized() { Notify<on::LevelEditorLevelInitialized>(); }

void Events::InitItem(const std::shared_ptr<Entity>& e) { Notify<on::InitItem>(e); }

bool Events::NeedsSmartAssignment(const std::shared_ptr<Entity>& e) {
  return Answer<on::NeedsSmartAssignment>(true, e);
}

// GoldDustGemGroupHandler comes first, as in ProcessGemGroupInput; the list has these two the
// other way round.
void Events::Hit(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) {
  Notify<on::Hit, Row<GoldDustGemGroupHandler, FrenzyCoinGemGroupHandler>>(subject, match);
}

void Events::LevelEditorSerializeLevel(const std::shared_ptr<Level>& level) {
  Notify<on::LevelEditorSerializeLevel>(level);
}

void Events::Trigger(const std::shared_ptr<Entity>& subject, TriggerType type, const std::shared_ptr<Match>& match) {
  Notify<on::Trigger>(subject, type, match);
}

bool Events::CheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& triggeredEntity) {
  return Answer<on::CheckForValidTriggerBySwapping>(true, triggeredEntity);
}

void Events::LevelEditorInitItem(const std::shared_ptr<Entity>& e) { Notify<on::LevelEditorInitItem>(e); }

void Events::LevelEditorInitCover(const std::shared_ptr<Entity>& e) { Notify<on::LevelEditorInitCover>(e); }

void Events::PushItem(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) {
  Notify<on::PushItem>(subject, match);
}

// Refuses by default, while CheckForValidTriggerBySwapping accepts by default: without a wired
// feature no swap is valid, whichever entities are passed.
bool Events::CheckForValidSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                               const std::shared_ptr<Entity>& targetField) {
  return Answer<on::CheckForValidSwap>(false, a, b, targetField);
}

void Events::PowerUpCharged() { Notify<on::PowerUpCharged>(); }

void Events::LevelEditorInitAdditionalConfigViews(const std::shared_ptr<LevelEditorAdditionalConfigView>& configView) {
  Notify<on::LevelEditorInitAdditionalConfigViews>(configView);
}

void Events::ProcessInput() { Notify<on::ProcessInput>(); }

void Events::BeforeSerialize() { Notify<on::BeforeSerialize>(); }

void Events::AfterDeserialize() { Notify<on::AfterDeserialize>(); }

// The fallback is an empty list, so a caller can loop over the result without a special case for
// an event that is not wired.
MatchList Events::ProcessArrivingEntities(const std::vector<std::shared_ptr<Entity>>& arrivingEntities) {
  return Answer<on::ProcessArrivingEntities>(MatchList{}, arrivingEntities);
}

void Events::ScoreChanged(int newScore) { Notify<on::ScoreChanged>(newScore); }

void Events::GoldChanged(int newGoldBars) { Notify<on::GoldChanged>(newGoldBars); }

void Events::ExtraCoinsChanged(int newCoins) { Notify<on::ExtraCoinsChanged>(newCoins); }

void Events::PostRemoveGems(const std::vector<std::shared_ptr<Entity>>& gems, GemDestroyEffectType destroyEffect) {
  Notify<on::PostRemoveGems>(gems, destroyEffect);
}

// The start has its own row (places 42, 14 and 15), but MagicFireModeEnded follows the list. A
// feature that handles both can therefore come at a different point in each.
void Events::MagicFireModeStarted() {
  Notify<on::MagicFireModeStarted, Row<IngameStatisticsTracker, BoardBackgroundFrame, QuillowmereFlow>>();
}

void Events::MagicFireModeEnded(float duration) { Notify<on::MagicFireModeEnded>(duration); }

void Events::ShakeBoard(float duration) { Notify<on::ShakeBoard>(duration); }

void Events::EnableFadedOutBackgroundOverlay(bool enable) { Notify<on::EnableFadedOutBackgroundOverlay>(enable); }

void Events::FreezeGame(bool freezeTrickling) { Notify<on::FreezeGame>(freezeTrickling); }

void Events::FreezeInput(bool freezeInput) { Notify<on::FreezeInput>(freezeInput); }

void Events::UpdateDiamondBarByPercentage(float percentage) { Notify<on::UpdateDiamondBarByPercentage>(percentage); }

// An empty RoutinePtr means that there is nothing to run, so the result has to be checked before
// use. The same goes for LoadAssets and PreloadAssetBundles.
engine::RoutinePtr Events::InitAndStartLevel() { return Answer<on::InitAndStartLevel>(engine::RoutinePtr{}); }

void Events::StartLevel() { Notify<on::StartLevel>(); }

void Events::PauseGameplay(const void* token, bool isPaused) { Notify<on::PauseGameplay>(token, isPaused); }

void Events::EnableColorAssignment(bool enable) { Notify<on::EnableColorAssignment>(enable); }

void Events::ConfirmDirection(IntVector2 pos, Direction dir) { Notify<on::ConfirmDirection>(pos, dir); }

// The fallback is a null pointer and not an empty set of areas; a caller has to test it before
// reading from it.
std::shared_ptr<TricklingAreas> Events::CreateGridAreas() {
  return Answer<on::CreateGridAreas>(std::shared_ptr<TricklingAreas>{});
}

void Events::LevelEditorExtendAdditionalConfigView(const std::shared_ptr<LevelEditorAdditionalConfigView>& configView,
                                                   engine::LayoutGroup* layout) {
  Notify<on::LevelEditorExtendAdditionalConfigView>(configView, layout);
}

// Down is the fallback whatever the two positions are: without a wired feature, going from (2, 2)
// to (5, 2) gives Down as well.
Direction Events::ComputeDirection(IntVector2 from, IntVector2 to) {
  return Answer<on::ComputeDirection>(Direction::Down, from, to);
}

void Events::LevelEditorTapEntity(const std::shared_ptr<Entity>& e) { Notify<on::LevelEditorTapEntity>(e); }

void Events::LevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets) {
  Notify<on::LevelEditorSpawningSetsChanged>(spawningSets);
}

engine::RoutinePtr Events::LoadAssets() { return Answer<on::LoadAssets>(engine::RoutinePtr{}); }

engine::RoutinePtr Events::PreloadAssetBundles(const std::shared_ptr<DownloadMonitor>& monitor) {
  return Answer<on::PreloadAssetBundles>(engine::RoutinePtr{}, monitor);
}

// Null when no feature supplies a factory, so the caller decides what happens then.
std::shared_ptr<IAssetBundleManagerFactory> Events::GetAssetBundleManagerFactory() {
  return Answer<on::GetAssetBundleManagerFactory>(std::shared_ptr<IAssetBundleManagerFactory>{});
}

void Events::LogError(const std::string& title, const std::string& message) { Notify<on::LogError>(title, message); }

void Events::AssetsLoaded() { Notify<on::AssetsLoaded>(); }

bool Events::LevelEditorUpdateAutoAmountObjective(const std::shared_ptr<Objective>& progressObjective) {
  return Answer<on::LevelEditorUpdateAutoAmountObjective>(true, progressObjective);
}

void Events::RegisterAssetProxiesToPreload() { Notify<on::RegisterAssetProxiesToPreload>(); }

void Events::EntityViewCreated(const std::shared_ptr<Entity>& e) { Notify<on::EntityViewCreated>(e); }

void Events::MigrateLevelJson(JSONObject& level, int fromVersion) { Notify<on::MigrateLevelJson>(level, fromVersion); }

// Passes on the level along with the whole list, so a handler can look at other levels while it
// changes this one.
void Events::MigrateLevelObject(const std::shared_ptr<Level>& level, const std::shared_ptr<LevelList>& allLevels,
                                int fromVersion) {
  Notify<on::MigrateLevelObject>(level, allLevels, fromVersion);
}

void Events::ShowEntityIsNotSwappableTo(const std::shared_ptr<Entity>& entity, IntVector2 to) {
  Notify<on::ShowEntityIsNotSwappableTo>(entity, to);
}
