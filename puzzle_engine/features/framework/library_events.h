/*
 * Connects the virtual methods of Events to a compile-time list of features. Nearly every override
 * is a single forward to the Dispatcher base, with a tag from on:: that names the handler, and the
 * return type decides the kind: void goes through Notify, bool through Offer with a fallback,
 * other results through Answer with a fallback. The class adds no fields, so whatever lasts
 * between events lives in the features. BindAsEvents comes first, then InjectFields fills the
 * features, and after that events can be passed on.
 */
#pragma once
// The dispatcher of a library game: an Events whose wired features are exactly its own
// feature list, in that game's subscription order. Every operation calls the handler named
// after the event (OnProcessMatch, OnTrigger, ...) of each listed feature that has one, in
// list order, and nobody else; the game's own features (the Events fields) stay empty.
//
//   #define SWAP_GAME_FEATURES(X) X(Gem, gem) X(Spawner, spawner) X(Swapper, swapper)
//   GAME_FEATURE_LIST(SwapGameFeatures, SWAP_GAME_FEATURES)
//   class SwapGameEvents : public LibraryEvents<SwapGameFeatures> {};
//   GAME_TYPE_NAME(SwapGameEvents, "SwapGameEvents")
//   ...
//   SwapGameEvents::BindAsEvents<SwapGameEvents>();  // before the dispatcher is first asked for
//
// Rules: operations without an answer call every handler (Trigger too, whatever they do);
// the boolean ones stop at the first handler that answers true; the others take the first
// handler's answer. With no handler an operation answers the board's neutral value: true
// for ProcessMatch, CheckForValidTriggerBySwapping, CanBeDestroyed, OutOfMoves and
// NeedsSmartAssignment, false for the other booleans, Down for ComputeDirection, none for
// the rest. A feature appears once in a list (checked when compiling). Put a feature that
// rewrites a definition before the features that read it.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/injector.h"

// Dispatcher<Events, List> depends on the template parameter, so its members are not found by
// plain name lookup. That is why the forwards are written this->template Notify<...>; without
// "this->" and "template" they would not compile. When Events gains an event, add its forward here
// with the matching on:: tag, and choose the fallback of a bool or value event with care, since it
// is the answer of every game that lists no handler for it.
template <class List>
class LibraryEvents : public Dispatcher<Events, List> {
  using D = Dispatcher<Events, List>;

 public:
  // The list's features, then the controller's fields: none of the game's own.
  void InjectFields(Injection::FieldFiller& filler) override {
    // The order matters to anyone who relies on it: the listed features are filled before the
    // controller's own fields. Controller::InjectFields is called by its qualified name, which is
    // not a virtual call and passes over any version in the classes between. Code that reaches for
    // a feature through a field of Events therefore finds it empty in a library game.
    List::FillFeatures(filler);
    // Kept in a named variable because InjectFields takes a non-const reference, which cannot bind
    // to a temporary.
    auto base = filler.ForBase();
    Controller::InjectFields(base);
  }
  // A fixed answer for every library game: the features are not asked, so no list can change it.
  bool KeepsBoardRules() const override { return true; }

  // Registers the dispatcher and its list, and serves requests for Events with it.
  template <class Self>
  static void BindAsEvents() {
    // A static method cannot know which class it was called through, so the game passes itself as
    // Self, as in BindAsEvents<SwapGameEvents>(). The same Self is then bound to Events, so the
    // type registered and the type served are one.
    D::template Register<Self>();
    Injector::Bind<Events, Self>();
  }

  void PostInit() override { this->template Notify<on::PostInit>(); }
  void AlteredGemGroup(const std::shared_ptr<GemGroup>& previous, const std::shared_ptr<GemGroup>& current) override {
    this->template Notify<on::AlteredGemGroup>(previous, current);
  }
  void RemovedGemGroup(const std::shared_ptr<GemGroup>& group) override {
    this->template Notify<on::RemovedGemGroup>(group);
  }
  void PostGameUpdate() override { this->template Notify<on::PostGameUpdate>(); }
  void ProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& listGroups) override {
    this->template Notify<on::ProcessGemGroupList>(listGroups);
  }
  void LevelInitialized() override { this->template Notify<on::LevelInitialized>(); }
  void GameQuit() override { this->template Notify<on::GameQuit>(); }
  void GameRestarted() override { this->template Notify<on::GameRestarted>(); }
  void GameHasFinished() override { this->template Notify<on::GameHasFinished>(); }
  // additionalGems belongs to the caller and is writable. Nothing here empties it, so a caller
  // that wants a fresh set must pass one, and a handler should add to it only when it means to,
  // even if it then answers false.
  bool ProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                            EntitySet& additionalGems) override {
    return this->template Offer<on::ProcessGemGroupInput>(false, item, group, additionalGems);
  }
  void EntitiesSettled() override { this->template Notify<on::EntitiesSettled>(); }
  void PreGameUpdate() override { this->template Notify<on::PreGameUpdate>(); }
  void UpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>& grid) override {
    this->template Notify<on::UpdateBoardBackgrounds>(size, grid);
  }
  void BoostClicked(const BoostType& clickedBoostType) override {
    this->template Notify<on::BoostClicked>(clickedBoostType);
  }
  void BoostDissolvedGems(const BoostType& boostType, int gemsDissolved) override {
    this->template Notify<on::BoostDissolvedGems>(boostType, gemsDissolved);
  }
  void DiamondDissolvedGems(DiamondTypes diamondType, int gemsDissolved) override {
    this->template Notify<on::DiamondDissolvedGems>(diamondType, gemsDissolved);
  }
  void InitLevel() override { this->template Notify<on::InitLevel>(); }
  // An example for the boolean events: with three handlers that would answer false, true and true,
  // the first two run, the result is true and the third is not called. A feature that must see the
  // event each time therefore belongs before those that may answer true, or needs one of the void
  // events.
  bool LevelWon() override { return this->template Offer<on::LevelWon>(false); }
  void UpdateGameTime(const IngameTimeInfo& time) override { this->template Notify<on::UpdateGameTime>(time); }
  void GamePauseStateChanged(bool paused) override { this->template Notify<on::GamePauseStateChanged>(paused); }
  void EntityArrived(const std::shared_ptr<Entity>& e) override { this->template Notify<on::EntityArrived>(e); }
  void PauseButtonClicked() override { this->template Notify<on::PauseButtonClicked>(); }
  bool OutOfMoves() override { return this->template Offer<on::OutOfMoves>(true); }
  void BuyExtraMoves() override { this->template Notify<on::BuyExtraMoves>(); }
  void LevelLost() override { this->template Notify<on::LevelLost>(); }
  void MoveMade() override { this->template Notify<on::MoveMade>(); }
  // A handler that answers true ends the round of calls, so the features after it in the list do
  // not learn of this match. Check this when a feature is moved within the list.
  bool ProcessMatch(const std::shared_ptr<Match>& match) override {
    return this->template Offer<on::ProcessMatch>(true, match);
  }
  void Tap(const std::shared_ptr<Entity>& subject) override { this->template Notify<on::Tap>(subject); }
  // Three flags of the same type in a row: the compiler does not notice two of them swapped, so
  // keep this order here, in the callers and in the handlers.
  void Trickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors) override {
    this->template Notify<on::Trickle>(preventMatches, setToFinalPosition, forceAssignColors);
  }
  // An exception_ptr cannot be read directly. A handler has to rethrow it with
  // std::rethrow_exception inside a try block to get at the message, and must check for null
  // first, because rethrowing a null pointer is undefined.
  void Exception(std::exception_ptr ex) override { this->template Notify<on::Exception>(ex); }
  void Log(const std::string& message) override { this->template Notify<on::Log>(message); }
  bool SpawnDiamond(DiamondTypes type, IntVector2 position) override {
    return this->template Offer<on::SpawnDiamond>(false, type, position);
  }
  void ProcessDiamond(const std::shared_ptr<Entity>& item) override { this->template Notify<on::ProcessDiamond>(item); }
  void DiamondSpawned(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity) override {
    this->template Notify<on::DiamondSpawned>(type, diamondEntity);
  }
  void DiamondDissolved(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity) override {
    this->template Notify<on::DiamondDissolved>(type, diamondEntity);
  }
  // Here the set of additional gems is const, unlike in ProcessGemGroupInput: handlers read the
  // result and cannot extend it. As a void event it reaches each listed handler, with no early
  // stop.
  void ProcessValidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                            const EntitySet& additionalGems) override {
    this->template Notify<on::ProcessValidGemGroup>(item, group, additionalGems);
  }
  void ProcessInvalidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group) override {
    this->template Notify<on::ProcessInvalidGemGroup>(item, group);
  }
  void RemoveSpawnedBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) override {
    this->template Notify<on::RemoveSpawnedBoost>(boost, group);
  }
  void DisableSpawnedBoost(const std::string& gemGroupId) override {
    this->template Notify<on::DisableSpawnedBoost>(gemGroupId);
  }
  void BoostSpawned(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) override {
    this->template Notify<on::BoostSpawned>(boost, group);
  }
  // No handler can claim the entity and end the calls, so each one has to check for itself that
  // the entity is of its kind before changing it. The same holds for InitField, InitItem and their
  // editor counterparts.
  void InitCover(const std::shared_ptr<Entity>& e) override { this->template Notify<on::InitCover>(e); }
  void EntityDestroyed(const std::shared_ptr<Entity>& entity) override {
    this->template Notify<on::EntityDestroyed>(entity);
  }
  // The vector is the caller's and is shared by the handlers. Features that append to it show up
  // in list order, so moving a feature in the list also moves its brushes. The goals of
  // LevelEditorInitPossibleObjectives are gathered in the same way.
  void LevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) override {
    this->template Notify<on::LevelEditorInitBrushes>(brushGroups);
  }
  void LevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) override {
    this->template Notify<on::LevelEditorInitPossibleObjectives>(possibleObjectives);
  }
  // False is not a veto. If one feature answers false and a later one answers true, the result is
  // true, so a feature that wants to keep an entity whole cannot rely on its own answer alone.
  bool CanBeDestroyed(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) override {
    return this->template Offer<on::CanBeDestroyed>(true, subject, match);
  }
  void InitField(const std::shared_ptr<Entity>& e) override { this->template Notify<on::InitField>(e); }
  void LevelEditorInitField(const std::shared_ptr<Entity>& e) override {
    this->template Notify<on::LevelEditorInitField>(e);
  }
  // The text comes back through serialized and the result says whether a feature took the entity.
  // With no handler the answer is false and the string stays as the caller passed it, so read it
  // only after true.
  bool LevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) override {
    return this->template Offer<on::LevelEditorSerializeEntity>(false, e, serialized);
  }
  void LevelEditorEntityDestroyed(const std::shared_ptr<Entity>& e) override {
    this->template Notify<on::LevelEditorEntityDestroyed>(e);
  }
  void LevelEditorPainted(IntVector2 gridPosition) override {
    this->template Notify<on::LevelEditorPainted>(gridPosition);
  }
  void LevelEditorBoardViewCreated() override { this->template Notify<on::LevelEditorBoardViewCreated>(); }
  void LevelEditorEntityReplaced(const std::shared_ptr<Entity>& old, const std::shared_ptr<Entity>& newEntity) override {
    this->template Notify<on::LevelEditorEntityReplaced>(old, newEntity);
  }
  void TryFillSpawnQueue(const std::shared_ptr<Entity>& field) override {
    this->template Notify<on::TryFillSpawnQueue>(field);
  }
  void LevelEditorBrushGroupSelected(const std::shared_ptr<BrushGroup>& brushGroup) override {
    this->template Notify<on::LevelEditorBrushGroupSelected>(brushGroup);
  }
  void LevelEditorLevelInitialized() override { this->template Notify<on::LevelEditorLevelInitialized>(); }
  void InitItem(const std::shared_ptr<Entity>& e) override { this->template Notify<on::InitItem>(e); }
  bool NeedsSmartAssignment(const std::shared_ptr<Entity>& e) override {
    return this->template Offer<on::NeedsSmartAssignment>(true, e);
  }
  // Goes to each listed handler even when an earlier one has already changed the subject. A
  // handler should look at the current state of the entity and not assume that it is the first to
  // act.
  void Hit(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) override {
    this->template Notify<on::Hit>(subject, match);
  }
  void LevelEditorSerializeLevel(const std::shared_ptr<Level>& level) override {
    this->template Notify<on::LevelEditorSerializeLevel>(level);
  }
  void Trigger(const std::shared_ptr<Entity>& subject, TriggerType type, const std::shared_ptr<Match>& match) override {
    this->template Notify<on::Trigger>(subject, type, match);
  }
  bool CheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& triggeredEntity) override {
    return this->template Offer<on::CheckForValidTriggerBySwapping>(true, triggeredEntity);
  }
  void LevelEditorInitItem(const std::shared_ptr<Entity>& e) override {
    this->template Notify<on::LevelEditorInitItem>(e);
  }
  void LevelEditorInitCover(const std::shared_ptr<Entity>& e) override {
    this->template Notify<on::LevelEditorInitCover>(e);
  }
  void PushItem(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) override {
    this->template Notify<on::PushItem>(subject, match);
  }
  // The fallback is false, so a game whose list has no handler for this event accepts no swap at
  // all. This is the opposite of CheckForValidTriggerBySwapping, where silence means yes.
  bool CheckForValidSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                         const std::shared_ptr<Entity>& targetField) override {
    return this->template Offer<on::CheckForValidSwap>(false, a, b, targetField);
  }
  void PowerUpCharged() override { this->template Notify<on::PowerUpCharged>(); }
  void LevelEditorInitAdditionalConfigViews(
      const std::shared_ptr<LevelEditorAdditionalConfigView>& configView) override {
    this->template Notify<on::LevelEditorInitAdditionalConfigViews>(configView);
  }
  void ProcessInput() override { this->template Notify<on::ProcessInput>(); }
  void BeforeSerialize() override { this->template Notify<on::BeforeSerialize>(); }
  void AfterDeserialize() override { this->template Notify<on::AfterDeserialize>(); }
  // The lists of several handlers are not merged. If one handler would return two matches and a
  // later one a third, the caller gets the two, so only one feature in a list should handle this
  // event.
  MatchList ProcessArrivingEntities(const std::vector<std::shared_ptr<Entity>>& arrivingEntities) override {
    return this->template Answer<on::ProcessArrivingEntities>(MatchList{}, arrivingEntities);
  }
  void ScoreChanged(int newScore) override { this->template Notify<on::ScoreChanged>(newScore); }
  void GoldChanged(int newGoldBars) override { this->template Notify<on::GoldChanged>(newGoldBars); }
  void ExtraCoinsChanged(int newCoins) override { this->template Notify<on::ExtraCoinsChanged>(newCoins); }
  void PostRemoveGems(const std::vector<std::shared_ptr<Entity>>& gems, GemDestroyEffectType destroyEffect) override {
    this->template Notify<on::PostRemoveGems>(gems, destroyEffect);
  }
  void MagicFireModeStarted() override { this->template Notify<on::MagicFireModeStarted>(); }
  void MagicFireModeEnded(float duration) override { this->template Notify<on::MagicFireModeEnded>(duration); }
  void ShakeBoard(float duration) override { this->template Notify<on::ShakeBoard>(duration); }
  void EnableFadedOutBackgroundOverlay(bool enable) override {
    this->template Notify<on::EnableFadedOutBackgroundOverlay>(enable);
  }
  void FreezeGame(bool freezeTrickling) override { this->template Notify<on::FreezeGame>(freezeTrickling); }
  void FreezeInput(bool freezeInput) override { this->template Notify<on::FreezeInput>(freezeInput); }
  void UpdateDiamondBarByPercentage(float percentage) override {
    this->template Notify<on::UpdateDiamondBarByPercentage>(percentage);
  }
  // The fallback is an empty pointer and not a routine that ends at once. The caller has to test
  // it before running it; the same goes for LoadAssets and PreloadAssetBundles.
  engine::RoutinePtr InitAndStartLevel() override {
    return this->template Answer<on::InitAndStartLevel>(engine::RoutinePtr{});
  }
  void StartLevel() override { this->template Notify<on::StartLevel>(); }
  // The token is an untyped pointer that is passed on unchanged. A handler can compare it with
  // another token, but cannot learn from it what it points to.
  void PauseGameplay(const void* token, bool isPaused) override {
    this->template Notify<on::PauseGameplay>(token, isPaused);
  }
  void EnableColorAssignment(bool enable) override { this->template Notify<on::EnableColorAssignment>(enable); }
  void ConfirmDirection(IntVector2 pos, Direction dir) override { this->template Notify<on::ConfirmDirection>(pos, dir); }
  std::shared_ptr<TricklingAreas> CreateGridAreas() override {
    return this->template Answer<on::CreateGridAreas>(std::shared_ptr<TricklingAreas>{});
  }
  // layout is a raw pointer, handed on with no null check and no transfer of ownership, so a
  // handler must not delete it.
  void LevelEditorExtendAdditionalConfigView(const std::shared_ptr<LevelEditorAdditionalConfigView>& configView,
                                             engine::LayoutGroup* layout) override {
    this->template Notify<on::LevelEditorExtendAdditionalConfigView>(configView, layout);
  }
  // The fallback does not look at the two positions: without a handler, from (0, 0) to (1, 0) is
  // answered with Down as well. A game with other directions of movement needs a feature that
  // handles this event.
  Direction ComputeDirection(IntVector2 from, IntVector2 to) override {
    return this->template Answer<on::ComputeDirection>(Direction::Down, from, to);
  }
  void LevelEditorTapEntity(const std::shared_ptr<Entity>& e) override {
    this->template Notify<on::LevelEditorTapEntity>(e);
  }
  void LevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets) override {
    this->template Notify<on::LevelEditorSpawningSetsChanged>(spawningSets);
  }
  engine::RoutinePtr LoadAssets() override { return this->template Answer<on::LoadAssets>(engine::RoutinePtr{}); }
  engine::RoutinePtr PreloadAssetBundles(const std::shared_ptr<DownloadMonitor>& monitor) override {
    return this->template Answer<on::PreloadAssetBundles>(engine::RoutinePtr{}, monitor);
  }
  std::shared_ptr<IAssetBundleManagerFactory> GetAssetBundleManagerFactory() override {
    return this->template Answer<on::GetAssetBundleManagerFactory>(std::shared_ptr<IAssetBundleManagerFactory>{});
  }
  void LogError(const std::string& title, const std::string& message) override {
    this->template Notify<on::LogError>(title, message);
  }
  void AssetsLoaded() override { this->template Notify<on::AssetsLoaded>(); }
  // The objective can be changed through the pointer. Once one handler has answered true the later
  // ones are not called, so they cannot overwrite what it set.
  bool LevelEditorUpdateAutoAmountObjective(const std::shared_ptr<Objective>& progressObjective) override {
    return this->template Offer<on::LevelEditorUpdateAutoAmountObjective>(false, progressObjective);
  }
  void RegisterAssetProxiesToPreload() override { this->template Notify<on::RegisterAssetProxiesToPreload>(); }
  void EntityViewCreated(const std::shared_ptr<Entity>& e) override { this->template Notify<on::EntityViewCreated>(e); }
  // The JSON is edited in place, so a handler sees the changes of those before it in the list,
  // while fromVersion stays the same for all of them. A migration that builds on another feature's
  // result needs that feature earlier in the list.
  void MigrateLevelJson(JSONObject& level, int fromVersion) override {
    this->template Notify<on::MigrateLevelJson>(level, fromVersion);
  }
  // Works on the parsed level instead of the JSON. The handlers share one Level object, so the
  // rule about list order holds here too.
  void MigrateLevelObject(const std::shared_ptr<Level>& level, const std::shared_ptr<LevelList>& allLevels,
                          int fromVersion) override {
    this->template Notify<on::MigrateLevelObject>(level, allLevels, fromVersion);
  }
  void ShowEntityIsNotSwappableTo(const std::shared_ptr<Entity>& entity, IntVector2 to) override {
    this->template Notify<on::ShowEntityIsNotSwappableTo>(entity, to);
  }
};
