/*
 * Gives the board one class through which code raises an event without knowing which features
 * react to it. The feature macro pairs each type with a field name, GAME_FEATURE_LIST turns it
 * into a list type, and Events hands that type to its Dispatcher base. The calls are direct, so
 * when an operation returns normally its handlers have already run. The operations are virtual,
 * which lets another dispatcher replace single events. A new event needs a declaration here, a
 * body in events.cpp and a matching on:: tag.
 */
#pragma once
// The board's switchboard: one operation per event, each calling the handler of every
// feature wired to that event, in a fixed order. Which features take part is fixed by
// the feature list below, not by registration at run time; the board injector fills the
// fields (creating the features) when it creates the dispatcher. Each operation walks
// its row of that list (dispatcher.h): the list's features that have the handler, in
// list order, or the row written in events.cpp where the event's order differs.
//
// Rules:
// - a void operation calls every wired handler in order; a handler's exception leaves
//   the operation at once (the board loop reports it once for the frame);
// - chain operations (ProcessGemGroupInput, SpawnDiamond) stop at the first handler that
//   answers true; otherwise they answer the last handler's result;
// - an operation with one wired handler answers that handler's result;
// - an operation with no wired handler does nothing and answers a fixed result.
// The numbers after the operations are their places in the event table.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/board_features.h"
#include "puzzle_engine/events/board_types.h"
#include "puzzle_engine/events/boost_features.h"
#include "puzzle_engine/events/console_logger.h"
#include "puzzle_engine/events/devtools_features.h"
#include "puzzle_engine/events/diamond_features.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/events/event_handlers.h"
#include "puzzle_engine/events/gem_group_features.h"
#include "puzzle_engine/events/round_flow_features.h"
#include "puzzle_engine/events/round_tracking_features.h"
#include "puzzle_engine/kernel/controller.h"

// The features the game wires, each once, in injection order (which is also the order
// the update manager first meets them in).
#define GAME_BOARD_FEATURES(X)                                            \
  X(BoostHandler, boostHandler)                                           \
  X(LuckyBoostSystem, luckyBoostSystem)                                   \
  X(BinaryBlackHoleBoost, binaryBlackHoleBoost)                           \
  X(BlackHoleBoost, blackHoleBoost)                                       \
  X(ColorSplashBoost, colorSplashBoost)                                   \
  X(EmpoweredColorSplashBoost, empoweredColorSplashBoost)                 \
  X(FlowerCubeBoost, flowerCubeBoost)                                     \
  X(LuckyGemBoost, luckyGemBoost)                                         \
  X(MysticBombBoost, mysticBombBoost)                                     \
  X(SuperCubeBoost, superCubeBoost)                                       \
  X(SuperNovaBlackHoleBoost, superNovaBlackHoleBoost)                     \
  X(TimeBonusBoost, timeBonusBoost)                                       \
  X(IOSLikeQuillowmereAgent, iOSLikeQuillowmereAgent)                     \
  X(BoardBackgroundFrame, boardBackgroundFrame)                           \
  X(QuillowmereFlow, quillowmereFlow)                                     \
  X(SettledEntitiesWatcher, settledEntitiesWatcher)                       \
  X(TimeBasedObjectiveSystem, timeBasedObjectiveSystem)                   \
  X(TapperGemGroupHandler, tapperGemGroupHandler)                         \
  X(ResourcesLoader, resourcesLoader)                                     \
  X(ConsoleLogger, consoleLogger)                                         \
  X(ActiveDiamondSystem, activeDiamondSystem)                             \
  X(GoldDiamond, goldDiamond)                                             \
  X(LaserDiamond, laserDiamond)                                           \
  X(LoveBurstDiamond, loveBurstDiamond)                                   \
  X(MagicDiamond, magicDiamond)                                           \
  X(PlasmaDiamond, plasmaDiamond)                                         \
  X(SpawnDiamondsSystem, spawnDiamondsSystem)                             \
  X(TripleFireDiamond, tripleFireDiamond)                                 \
  X(BoostSpawnGemGroupHighlightEffect, boostSpawnGemGroupHighlightEffect) \
  X(GemDestroyEffectSystem, gemDestroyEffectSystem)                       \
  X(ShowAvailableGemSetEffect, showAvailableGemSetEffect)                 \
  X(GemGroupSeeker, gemGroupSeeker)                                       \
  X(NoGroupResolver, noGroupResolver)                                     \
  X(GemGroupHandler, gemGroupHandler)                                     \
  X(InvalidGemGroupHandler, invalidGemGroupHandler)                       \
  X(MagicFiremodeSystem, magicFiremodeSystem)                             \
  X(FrenzyCoinGemGroupHandler, frenzyCoinGemGroupHandler)                 \
  X(GoldDustGemGroupHandler, goldDustGemGroupHandler)                     \
  X(EoRProgressTracker, eoRProgressTracker)                               \
  X(EoRTrackingProgressTracker, eoRTrackingProgressTracker)               \
  X(IngameMissionProgressTracker, ingameMissionProgressTracker)           \
  X(IngameStatisticsTracker, ingameStatisticsTracker)                     \
  X(TopTricklingSystem, topTricklingSystem)                               \
  X(Gem, gem)                                                             \
  X(Spawner, spawner)

// Has to stand after the macro it expands and before the class that takes the result as a base
// argument. Moving a line in the macro changes the injection order and also the handler order of
// every event that has no Row in events.cpp. BoostHandler is at the top, for example, so it goes
// first in each of those events that it handles.
GAME_FEATURE_LIST(BoardFeatureList, GAME_BOARD_FEATURES)

class Events : public Dispatcher<Controller, BoardFeatureList> {
 public:
  // The feature fields have to be filled before this or any other operation that reaches a feature
  // is called, as the handlers are called on the features themselves.
  virtual void PostInit();  // 1
  // Both parameters have the same type, so the compiler does not notice when the old and the new
  // group are swapped.
  virtual void AlteredGemGroup(const std::shared_ptr<GemGroup>& previous,
                               const std::shared_ptr<GemGroup>& current);                      // 2
  // The group is still a live object during the call, held by the caller's pointer; a handler that
  // needs it later has to copy the shared_ptr.
  virtual void RemovedGemGroup(const std::shared_ptr<GemGroup>& group);                        // 3
  virtual void PostGameUpdate();                                                               // 4
  // The list is const but the groups in it are not: a handler can change a group, and the handlers
  // after it then see the change.
  virtual void ProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& listGroups);  // 5
  // Not to be confused with InitLevel, a separate event: raising one does not raise the other.
  virtual void LevelInitialized();                                                             // 6
  virtual void GameQuit();                                                                     // 7
  virtual void GameRestarted();                                                                // 8
  virtual void GameHasFinished();                                                              // 9
  // True means that a feature has taken the input. The set is a non-const reference, through which
  // gems can be handed back to the caller, so it should be read only after the call.
  virtual bool ProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                                    EntitySet& additionalGems);                                    // 10
  virtual void EntitiesSettled();                                                                  // 11
  virtual void PreGameUpdate();                                                                    // 12
  virtual void UpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>& grid);         // 13
  // The reference need only hold for the length of the call; a handler that remembers the type has
  // to keep its own copy.
  virtual void BoostClicked(const BoostType& clickedBoostType);                                           // 14
  // The count belongs to this one call and is passed on as given: nothing here adds up the counts
  // of several calls.
  virtual void BoostDissolvedGems(const BoostType& boostType, int gemsDissolved);                         // 15
  virtual void DiamondDissolvedGems(DiamondTypes diamondType, int gemsDissolved);                  // 16
  virtual void InitLevel();                                                                        // 17
  // A question and not an announcement: the caller acts on the answer, whereas LevelLost only
  // tells the features and returns nothing.
  virtual bool LevelWon();                                                                         // 18
  // The caller's object stays as it was, whatever the handlers do with what they receive.
  virtual void UpdateGameTime(const IngameTimeInfo& time);                                         // 19
  // One event serves both directions, so a handler has to look at the flag and must not take the
  // call itself as a pause.
  virtual void GamePauseStateChanged(bool paused);                                                 // 20
  virtual void EntityArrived(const std::shared_ptr<Entity>& e);                                    // 21
  virtual void PauseButtonClicked();                                                               // 22
  // Also a question, asked of the features; it changes nothing by itself, and BuyExtraMoves is a
  // separate event.
  virtual bool OutOfMoves();                                                                       // 23
  virtual void BuyExtraMoves();                                                                    // 24
  virtual void LevelLost();                                                                        // 25
  virtual void MoveMade();                                                                         // 26
  // The bool has to come from one feature or from the fallback. The rules above cover one wired
  // handler or none, so a second handler would first need a rule for joining the answers.
  virtual bool ProcessMatch(const std::shared_ptr<Match>& match);                                  // 27
  virtual void Tap(const std::shared_ptr<Entity>& subject);                                        // 28
  // Three bools in a row are easy to mix up, and the compiler accepts any order: Trickle(true,
  // false, false) sets only preventMatches.
  virtual void Trickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors);      // 29
  // Taken by value, which is cheap: copies of an exception_ptr refer to the same exception and
  // keep it alive.
  virtual void Exception(std::exception_ptr ex);                                                   // 30
  virtual void Log(const std::string& message);                                                    // 31
  // A request that can fail: false means that none of the diamonds took on the type, and the
  // caller has to be prepared for that.
  virtual bool SpawnDiamond(DiamondTypes type, IntVector2 position);                               // 32
  virtual void ProcessDiamond(const std::shared_ptr<Entity>& item);                                // 33
  // Reports a diamond that exists already. SpawnDiamond does not raise this event in its own body,
  // so whoever creates the entity has to.
  virtual void DiamondSpawned(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity);    // 34
  virtual void DiamondDissolved(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity);  // 35
  // The additional gems are const here, unlike in ProcessGemGroupInput: the set has been gathered
  // by now and handlers only read it.
  virtual void ProcessValidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                                    const EntitySet& additionalGems);  // 36
  // Takes no additional gems, as a rejected group has none to report.
  virtual void ProcessInvalidGemGroup(const std::shared_ptr<Entity>& item,
                                      const std::shared_ptr<GemGroup>& group);                                   // 37
  // Identifies the boost by the objects themselves, whereas DisableSpawnedBoost gets only the id
  // of the gem group, so its handlers have to look the boost up.
  virtual void RemoveSpawnedBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group);  // 38
  virtual void DisableSpawnedBoost(const std::string& gemGroupId);                                               // 39
  virtual void BoostSpawned(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group);        // 40
  virtual void InitCover(const std::shared_ptr<Entity>& e);                                                      // 41
  virtual void EntityDestroyed(const std::shared_ptr<Entity>& entity);                                           // 42
  // Filled in place: the features put their groups into the caller's vector, and entries that were
  // there before the call remain unless a handler removes them.
  virtual void LevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups);                    // 43
  // Works through the caller's vector too. With no feature wired the vector comes back unchanged,
  // so it should be a valid list before the call.
  virtual void LevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);   // 44
  // Only answers whether destruction is allowed. The operation destroys nothing, and
  // EntityDestroyed has to be raised separately.
  virtual bool CanBeDestroyed(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match);      // 45
  virtual void InitField(const std::shared_ptr<Entity>& e);                                                      // 46
  virtual void LevelEditorInitField(const std::shared_ptr<Entity>& e);                                           // 47
  // Two results in one call: the bool tells whether a feature answered for the entity, and the
  // text comes back through the string. Read the string only after a true.
  virtual bool LevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized);            // 48
  virtual void LevelEditorEntityDestroyed(const std::shared_ptr<Entity>& e);                                     // 49
  virtual void LevelEditorPainted(IntVector2 gridPosition);                                                      // 50
  virtual void LevelEditorBoardViewCreated();                                                                    // 51
  // The old entity comes first. Both have the same type, so swapped arguments compile and make the
  // handlers treat the new entity as the replaced one.
  virtual void LevelEditorEntityReplaced(const std::shared_ptr<Entity>& old,
                                         const std::shared_ptr<Entity>& newEntity);               // 52
  virtual void TryFillSpawnQueue(const std::shared_ptr<Entity>& field);                           // 53
  virtual void LevelEditorBrushGroupSelected(const std::shared_ptr<BrushGroup>& brushGroup);      // 54
  virtual void LevelEditorLevelInitialized();                                                     // 55
  virtual void InitItem(const std::shared_ptr<Entity>& e);                                        // 56
  // True is also the answer when no feature is wired, so smart assignment is the normal case and a
  // feature has to speak against it.
  virtual bool NeedsSmartAssignment(const std::shared_ptr<Entity>& e);                            // 57
  // The match is a pointer and is passed on unchecked, so handlers receive just what the caller
  // supplied.
  virtual void Hit(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match);  // 58
  virtual void LevelEditorSerializeLevel(const std::shared_ptr<Level>& level);                    // 59
  // Like Hit, but with a trigger type between the entity and the match, by which handlers can tell
  // one kind of trigger from another.
  virtual void Trigger(const std::shared_ptr<Entity>& subject, TriggerType type,
                       const std::shared_ptr<Match>& match);                                           // 60
  virtual bool CheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& triggeredEntity);         // 61
  virtual void LevelEditorInitItem(const std::shared_ptr<Entity>& e);                                  // 62
  virtual void LevelEditorInitCover(const std::shared_ptr<Entity>& e);                                 // 63
  virtual void PushItem(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match);  // 64
  // The two entities and the field are all Entity pointers, so only their position in the call
  // tells them apart; the field goes last.
  virtual bool CheckForValidSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                                 const std::shared_ptr<Entity>& targetField);  // 65
  virtual void PowerUpCharged();                                               // 66
  virtual void LevelEditorInitAdditionalConfigViews(
      const std::shared_ptr<LevelEditorAdditionalConfigView>& configView);                                  // 67
  virtual void ProcessInput();                                                                              // 68
  virtual void BeforeSerialize();                                                                           // 69
  virtual void AfterDeserialize();                                                                          // 70
  // Returns the matches by value, so the caller owns the list and can change it without touching
  // any state of a feature.
  virtual MatchList ProcessArrivingEntities(const std::vector<std::shared_ptr<Entity>>& arrivingEntities);  // 71
  // Carries the new total and not the difference, as do GoldChanged and ExtraCoinsChanged. A
  // handler that needs the gain has to remember the previous value.
  virtual void ScoreChanged(int newScore);                                                                  // 72
  virtual void GoldChanged(int newGoldBars);                                                                // 73
  virtual void ExtraCoinsChanged(int newCoins);                                                             // 74
  // The gems arrive as shared pointers, so the entities are still readable here even though they
  // have been removed.
  virtual void PostRemoveGems(const std::vector<std::shared_ptr<Entity>>& gems,
                              GemDestroyEffectType destroyEffect);  // 75
  virtual void MagicFireModeStarted();                              // 76
  // Only the end carries a duration; a handler that needs one at the start has to get it
  // elsewhere.
  virtual void MagicFireModeEnded(float duration);                  // 77
  virtual void ShakeBoard(float duration);                          // 78
  virtual void EnableFadedOutBackgroundOverlay(bool enable);        // 79
  // Separate from FreezeInput: raising one does not raise the other, so code that wants both has
  // to call both.
  virtual void FreezeGame(bool freezeTrickling);                    // 80
  virtual void FreezeInput(bool freezeInput);                       // 81
  virtual void UpdateDiamondBarByPercentage(float percentage);      // 82
  // Hands back a routine where StartLevel returns nothing, so the caller must keep the result;
  // dropping it can mean that the level never starts.
  virtual engine::RoutinePtr InitAndStartLevel();                   // 83
  virtual void StartLevel();                                        // 84
  // The token is a bare address, good for telling callers apart but not for reading anything
  // through it. Use the same token to pause and to resume, so that a handler can match the two
  // calls.
  virtual void PauseGameplay(const void* token, bool isPaused);     // 85
  virtual void EnableColorAssignment(bool enable);                  // 86
  virtual void ConfirmDirection(IntVector2 pos, Direction dir);     // 87
  // The areas come back as a shared pointer, so they stay valid for as long as the caller holds
  // it.
  virtual std::shared_ptr<TricklingAreas> CreateGridAreas();        // 88
  virtual void LevelEditorExtendAdditionalConfigView(const std::shared_ptr<LevelEditorAdditionalConfigView>& configView,
                                                     engine::LayoutGroup* layout);                             // 89
  // Always returns some direction, even if no feature worked one out, so the result cannot be used
  // to detect failure.
  virtual Direction ComputeDirection(IntVector2 from, IntVector2 to);                                          // 90
  virtual void LevelEditorTapEntity(const std::shared_ptr<Entity>& e);                                         // 91
  virtual void LevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets);  // 92
  virtual engine::RoutinePtr LoadAssets();                                                                     // 93
  // The monitor is passed by const reference to a shared pointer; a routine that outlives this
  // call needs its own copy of the pointer.
  virtual engine::RoutinePtr PreloadAssetBundles(const std::shared_ptr<DownloadMonitor>& monitor);             // 94
  virtual std::shared_ptr<IAssetBundleManagerFactory> GetAssetBundleManagerFactory();                          // 95
  // Takes a title as well as the message, both strings, so the title has to go first. Log is a
  // separate event and is not raised by this one.
  virtual void LogError(const std::string& title, const std::string& message);                                 // 96
  virtual void AssetsLoaded();                                                                                 // 97
  virtual bool LevelEditorUpdateAutoAmountObjective(const std::shared_ptr<Objective>& progressObjective);      // 98
  virtual void RegisterAssetProxiesToPreload();                                                                // 99
  virtual void EntityViewCreated(const std::shared_ptr<Entity>& e);                                            // 100
  // The JSON is changed in place. fromVersion is the version the data has at the time of the call,
  // so a handler can skip steps the data already has behind it.
  virtual void MigrateLevelJson(JSONObject& level, int fromVersion);                                           // 101
  // The counterpart for a level that is already an object; the pointers are const but the level is
  // not, so handlers can edit it directly.
  virtual void MigrateLevelObject(const std::shared_ptr<Level>& level, const std::shared_ptr<LevelList>& allLevels,
                                  int fromVersion);                                               // 102
  // Only a notification: whether the swap is allowed has to be settled before, for example with
  // CheckForValidSwap.
  virtual void ShowEntityIsNotSwappableTo(const std::shared_ptr<Entity>& entity, IntVector2 to);  // 103

  // Whether the board keeps its reshuffle and its matching of arriving pieces: not this
  // game's dispatcher (Core switches both off), a library game's does (library_events.h).
  virtual bool KeepsBoardRules() const { return false; }

  // The level's dynamic feature groups, set by the level builder; not injected.
  std::shared_ptr<Features> features;
};

// The name is a plain literal, so renaming the class does not change it and the two have to be
// kept in step by hand.
GAME_TYPE_NAME(Events, "Events")
