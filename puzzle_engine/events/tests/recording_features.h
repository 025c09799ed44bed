/*
 * Replaces each feature with a subclass whose overrides append that feature's name to one
 * process-wide list, so a test can read back which features an event reached and in what order.
 * BindRecordingFeatures ties each feature type to its double through the Injector. A test then
 * raises events and compares CallLog::calls() with the expected names. Void overrides stop at the
 * log entry and do not run the base class's code; boolean chain overrides fall through to the base
 * when `answer` is false. Nothing here empties the list, so a test that needs a fresh record has
 * to clear it itself.
 */
#pragma once
// Test doubles of every feature the dispatcher is wired to. Each handler writes
// "<field>" to the shared call log; boolean handlers answer `answer` (chain handlers
// decline as the neutral feature does unless `answer` is set).
#include <string>
#include <vector>

#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/injector.h"

// Holds the order of calls across all doubles in one sequence. An entry names the feature and not
// the event: after OnPostInit and then OnPostGameUpdate on one RecordingBoostHandler the list is
// "boostHandler", "boostHandler". To tell events apart, a test has to clear or measure the list
// between them.
struct CallLog {
  // Returns the live list by mutable reference, so callers can clear it as well as read it. Copy
  // the vector if a snapshot is needed, because later handler calls grow the same object and may
  // invalidate iterators and references to its elements.
  static std::vector<std::string>& calls() {
    // A function-local static is built on first use, so the log exists even if a handler runs
    // during another object's static initialization. As the member function is implicitly inline,
    // every source file that includes this header shares this one vector.
    static std::vector<std::string> log;
    return log;
  }
  // The text is copied into a std::string, so the log does not depend on the lifetime of the
  // argument. The pointer must be non-null and null-terminated; the doubles pass string literals.
  // push_back takes no lock, so handlers have to be called from one thread at a time. Repeated
  // names are kept, which lets a test count calls.
  static void Add(const char* field) { calls().push_back(field); }
};

// Shows the pattern that the other doubles follow: one string for all handlers of the class,
// formed from the base class name with only its first letter lowered. BoostHandler gives
// "boostHandler", and expected lists in tests must match that spelling exactly.
class RecordingBoostHandler : public BoostHandler {
 public:
  // Belongs to the instance, not to the class, so a test has to set it on the very object that
  // receives the events. Another instance of the same double keeps its own value, starting at
  // false.
  bool answer = false;
  void OnPostInit() override { CallLog::Add("boostHandler"); }
  // The parameter names are commented out because the groups are not inspected, which also avoids
  // unused-parameter warnings. A test can therefore pass null or empty groups to this override.
  // The `override` keyword matters throughout: if the base signature changes, the build fails
  // instead of leaving an unrelated method that is no longer called through the base.
  void OnAlteredGemGroup(const std::shared_ptr<GemGroup>& /*previous*/,
                         const std::shared_ptr<GemGroup>& /*current*/) override {
    CallLog::Add("boostHandler");
  }
  void OnRemovedGemGroup(const std::shared_ptr<GemGroup>& /*group*/) override { CallLog::Add("boostHandler"); }
  void OnPostGameUpdate() override { CallLog::Add("boostHandler"); }
  void OnUpdateGameTime(const IngameTimeInfo& /*time*/) override { CallLog::Add("boostHandler"); }
};

// Shares OnUpdateGameTime with RecordingBoostHandler and RecordingQuillowmereFlow. When one time
// update reaches all three, the log gains three different names, and their positions show the
// order in which they were called.
class RecordingLuckyBoostSystem : public LuckyBoostSystem {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("luckyBoostSystem"); }
  void OnLevelInitialized() override { CallLog::Add("luckyBoostSystem"); }
  void OnUpdateGameTime(const IngameTimeInfo& /*time*/) override { CallLog::Add("luckyBoostSystem"); }
  void OnGamePauseStateChanged(bool /*paused*/) override { CallLog::Add("luckyBoostSystem"); }
};

// First of the doubles that take part in the gem group input chain. Its void handlers only log,
// while the boolean one can also pass the call on to the real base class.
class RecordingBinaryBlackHoleBoost : public BinaryBlackHoleBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("binaryBlackHoleBoost"); }
  void OnLevelInitialized() override { CallLog::Add("binaryBlackHoleBoost"); }
  // Unlike in the void handlers, the parameters keep their names here, since they are handed on to
  // the base implementation. The arguments have to be valid for that base code whenever `answer`
  // is false.
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    // Logged before the answer is worked out, so the entry appears whether the handler accepts or
    // declines. It proves that the handler was asked, not what it returned. Anything the base call
    // might log would come after it.
    CallLog::Add("binaryBlackHoleBoost");
    // The || short-circuits. With `answer` true the result is true, the base method is not entered
    // and additionalGems stays as the caller passed it. With `answer` false the base runs with the
    // same set and its result is returned. The qualified name makes this a non-virtual call; an
    // unqualified call would come back to this override and recurse without end.
    return answer || BinaryBlackHoleBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Logs "blackHoleBoost", which differs from the "binaryBlackHoleBoost" and
// "superNovaBlackHoleBoost" of its sibling doubles. Compare whole strings in tests, as a
// case-insensitive substring search for this name would match all three.
class RecordingBlackHoleBoost : public BlackHoleBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("blackHoleBoost"); }
  void OnLevelInitialized() override { CallLog::Add("blackHoleBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("blackHoleBoost");
    // The qualifier must name this double's own direct base. When copying the method to a new
    // double, change it together with the log string.
    return answer || BlackHoleBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Logs a name distinct from "empoweredColorSplashBoost", so a test can check which of the two was
// asked first by comparing positions in the log.
class RecordingColorSplashBoost : public ColorSplashBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("colorSplashBoost"); }
  void OnLevelInitialized() override { CallLog::Add("colorSplashBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("colorSplashBoost");
    // Setting `answer` on this double alone makes it the one that accepts without consulting its
    // base, while the other chain doubles still return whatever their own bases decide.
    return answer || ColorSplashBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Derives from EmpoweredColorSplashBoost and not from RecordingColorSplashBoost, so its `answer`
// flag is separate and setting one does not affect the other.
class RecordingEmpoweredColorSplashBoost : public EmpoweredColorSplashBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("empoweredColorSplashBoost"); }
  void OnLevelInitialized() override { CallLog::Add("empoweredColorSplashBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("empoweredColorSplashBoost");
    return answer || EmpoweredColorSplashBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Records post-init, level start and gem group input. Other events that the base class may handle
// are not overridden here and so leave no entry in the log.
class RecordingFlowerCubeBoost : public FlowerCubeBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("flowerCubeBoost"); }
  void OnLevelInitialized() override { CallLog::Add("flowerCubeBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("flowerCubeBoost");
    // Evaluated after the log entry is written, so even a base call that throws leaves
    // "flowerCubeBoost" in the list.
    return answer || FlowerCubeBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Logs "luckyGemBoost". RecordingLuckyBoostSystem logs the similar "luckyBoostSystem" and has no
// gem group input override, so only this one of the two appears for that event.
class RecordingLuckyGemBoost : public LuckyGemBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("luckyGemBoost"); }
  void OnLevelInitialized() override { CallLog::Add("luckyGemBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("luckyGemBoost");
    return answer || LuckyGemBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Follows the same log-then-answer order as the other input handlers, which keeps the log a true
// call sequence even when a handler accepts.
class RecordingMysticBombBoost : public MysticBombBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("mysticBombBoost"); }
  void OnLevelInitialized() override { CallLog::Add("mysticBombBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("mysticBombBoost");
    return answer || MysticBombBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Each event adds a single "superCubeBoost" entry, so level start followed by one gem group input
// yields two equal entries from this double.
class RecordingSuperCubeBoost : public SuperCubeBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("superCubeBoost"); }
  void OnLevelInitialized() override { CallLog::Add("superCubeBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("superCubeBoost");
    return answer || SuperCubeBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Keeps the capital letters inside the name: SuperNovaBlackHoleBoost becomes
// "superNovaBlackHoleBoost", with just the first character changed.
class RecordingSuperNovaBlackHoleBoost : public SuperNovaBlackHoleBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("superNovaBlackHoleBoost"); }
  void OnLevelInitialized() override { CallLog::Add("superNovaBlackHoleBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("superNovaBlackHoleBoost");
    return answer || SuperNovaBlackHoleBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// The one boost double here that also records the end of the game. The trackers,
// RecordingMagicFiremodeSystem and RecordingShowAvailableGemSetEffect record OnGameHasFinished
// too, so their relative order can be checked in a single list.
class RecordingTimeBonusBoost : public TimeBonusBoost {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("timeBonusBoost"); }
  void OnLevelInitialized() override { CallLog::Add("timeBonusBoost"); }
  void OnGameHasFinished() override { CallLog::Add("timeBonusBoost"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("timeBonusBoost");
    return answer || TimeBonusBoost::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// The only double here that records OnPreGameUpdate. Lowering just the first letter gives the
// unusual spelling "iOSLikeQuillowmereAgent", which expected lists must repeat.
class RecordingIOSLikeQuillowmereAgent : public IOSLikeQuillowmereAgent {
 public:
  bool answer = false;
  void OnEntitiesSettled() override { CallLog::Add("iOSLikeQuillowmereAgent"); }
  void OnPreGameUpdate() override { CallLog::Add("iOSLikeQuillowmereAgent"); }
};

// Records the visual events of the board. Sizes, durations and the enable flag are dropped, so a
// test can tell that the frame was called but not with which values.
class RecordingBoardBackgroundFrame : public BoardBackgroundFrame {
 public:
  bool answer = false;
  void OnUpdateBoardBackgrounds(IntVector2 /*size*/, const std::shared_ptr<Grid>& /*grid*/) override {
    CallLog::Add("boardBackgroundFrame");
  }
  // RecordingQuillowmereFlow overrides both the start and the end of this mode as well, while
  // RecordingIngameStatisticsTracker overrides the start only. A start sent to all three therefore
  // adds three entries, and an end adds two.
  void OnMagicFireModeStarted() override { CallLog::Add("boardBackgroundFrame"); }
  void OnMagicFireModeEnded(float /*duration*/) override { CallLog::Add("boardBackgroundFrame"); }
  void OnShakeBoard(float /*duration*/) override { CallLog::Add("boardBackgroundFrame"); }
  void OnEnableFadedOutBackgroundOverlay(bool /*enable*/) override { CallLog::Add("boardBackgroundFrame"); }
};

// Covers game flow events from post-init to freezing. As all of them log the same name, a test of
// one event should start from an empty list, or the entry could come from an earlier one.
class RecordingQuillowmereFlow : public QuillowmereFlow {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("quillowmereFlow"); }
  void OnPostGameUpdate() override { CallLog::Add("quillowmereFlow"); }
  void OnLevelInitialized() override { CallLog::Add("quillowmereFlow"); }
  bool OnLevelWon() override {
    CallLog::Add("quillowmereFlow");
    // Returns the flag directly, with no call to QuillowmereFlow::OnLevelWon. With the default
    // false the result is therefore false whatever the base class would say, unlike the chain
    // handlers that ask their base.
    return answer;
  }
  void OnUpdateGameTime(const IngameTimeInfo& /*time*/) override { CallLog::Add("quillowmereFlow"); }
  void OnGamePauseStateChanged(bool /*paused*/) override { CallLog::Add("quillowmereFlow"); }
  void OnEntityArrived(const std::shared_ptr<Entity>& /*e*/) override { CallLog::Add("quillowmereFlow"); }
  void OnPauseButtonClicked() override { CallLog::Add("quillowmereFlow"); }
  // The entity is not touched, so this records the event without needing a fully built diamond.
  // RecordingShowAvailableGemSetEffect records the same event under its own name.
  void OnDiamondSpawned(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) override {
    CallLog::Add("quillowmereFlow");
  }
  void OnDiamondDissolved(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) override {
    CallLog::Add("quillowmereFlow");
  }
  void OnMagicFireModeStarted() override { CallLog::Add("quillowmereFlow"); }
  void OnMagicFireModeEnded(float /*duration*/) override { CallLog::Add("quillowmereFlow"); }
  void OnFreezeGame(bool /*freezeTrickling*/) override { CallLog::Add("quillowmereFlow"); }
};

// Records only the post-update event. RecordingGemGroupSeeker overrides that event too, so the log
// can show which of the two was updated first.
class RecordingSettledEntitiesWatcher : public SettledEntitiesWatcher {
 public:
  bool answer = false;
  void OnPostGameUpdate() override { CallLog::Add("settledEntitiesWatcher"); }
};

// No time is tracked here, because the overrides replace the base handlers without calling them.
// Pausing twice in a row simply adds two entries.
class RecordingTimeBasedObjectiveSystem : public TimeBasedObjectiveSystem {
 public:
  bool answer = false;
  void OnPostGameUpdate() override { CallLog::Add("timeBasedObjectiveSystem"); }
  void OnLevelInitialized() override { CallLog::Add("timeBasedObjectiveSystem"); }
  void OnGamePauseStateChanged(bool /*paused*/) override { CallLog::Add("timeBasedObjectiveSystem"); }
};

// The only double here that records OnProcessInput and OnFreezeInput. Freezing has no effect on
// the double itself: OnProcessInput keeps logging after OnFreezeInput(true).
class RecordingTapperGemGroupHandler : public TapperGemGroupHandler {
 public:
  bool answer = false;
  void OnLevelInitialized() override { CallLog::Add("tapperGemGroupHandler"); }
  void OnProcessInput() override { CallLog::Add("tapperGemGroupHandler"); }
  void OnFreezeInput(bool /*freezeInput*/) override { CallLog::Add("tapperGemGroupHandler"); }
};

// Stands in for loading without starting any. The two loading methods differ from other handlers
// in that the caller gets an object back, which the test supplies.
class RecordingResourcesLoader : public ResourcesLoader {
 public:
  bool answer = false;
  // Set by the test before loading is triggered. Both loading methods return a copy of this one
  // member, so a test that needs different routines for the two has to change it between the
  // calls.
  engine::RoutinePtr routine;
  void OnLevelInitialized() override { CallLog::Add("resourcesLoader"); }
  engine::RoutinePtr OnLoadAssets() override {
    CallLog::Add("resourcesLoader");
    return routine;
  }
  // The download monitor is ignored and never updated by this override, so a caller that waits for
  // progress has to be driven by the test.
  engine::RoutinePtr OnPreloadAssetBundles(const std::shared_ptr<DownloadMonitor>& /*monitor*/) override {
    CallLog::Add("resourcesLoader");
    return routine;
  }
};

// Swallows messages and exceptions, leaving only the fact that something was reported. If an error
// is logged unexpectedly during a test, it shows up as an extra "consoleLogger" entry in the list.
class RecordingConsoleLogger : public ConsoleLogger {
 public:
  bool answer = false;
  // The exception is not rethrown or examined, so a null exception_ptr is accepted as well. OnLog
  // and OnLogError produce the same entry, so the log alone does not tell the three apart.
  void OnException(std::exception_ptr /*ex*/) override { CallLog::Add("consoleLogger"); }
  void OnLog(const std::string& /*message*/) override { CallLog::Add("consoleLogger"); }
  void OnLogError(const std::string& /*title*/, const std::string& /*message*/) override {
    CallLog::Add("consoleLogger");
  }
};

// Records diamond events without dissolving or activating anything. For OnDiamondDissolved,
// RecordingQuillowmereFlow and RecordingIngameStatisticsTracker record the event too.
class RecordingActiveDiamondSystem : public ActiveDiamondSystem {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("activeDiamondSystem"); }
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { CallLog::Add("activeDiamondSystem"); }
  void OnDiamondDissolved(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) override {
    CallLog::Add("activeDiamondSystem");
  }
};

// First of the doubles for the spawn chain, which works like gem group input: log first, then
// accept by flag or ask the base class.
class RecordingGoldDiamond : public GoldDiamond {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("goldDiamond"); }
  void OnLevelInitialized() override { CallLog::Add("goldDiamond"); }
  bool OnSpawnDiamond(DiamondTypes type, IntVector2 position) override {
    CallLog::Add("goldDiamond");
    // With `answer` set, true is returned although no diamond has been created by this double, so
    // a test must not expect an entity on the board. Otherwise the type and position go unchanged
    // to the base, whose result is returned.
    return answer || GoldDiamond::OnSpawnDiamond(type, position);
  }
  // Only logs, with no check of which diamond the entity is. The other diamond doubles do the
  // same, so one event sent to all of them yields one entry for each.
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { CallLog::Add("goldDiamond"); }
};

// To make this double claim a spawn, set its own `answer`. A log of "goldDiamond", "laserDiamond"
// then shows that the gold double was asked before it.
class RecordingLaserDiamond : public LaserDiamond {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("laserDiamond"); }
  void OnLevelInitialized() override { CallLog::Add("laserDiamond"); }
  bool OnSpawnDiamond(DiamondTypes type, IntVector2 position) override {
    CallLog::Add("laserDiamond");
    return answer || LaserDiamond::OnSpawnDiamond(type, position);
  }
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { CallLog::Add("laserDiamond"); }
};

// The type argument is passed to the base but not tested by the double, so with `answer` true it
// accepts any DiamondTypes value.
class RecordingLoveBurstDiamond : public LoveBurstDiamond {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("loveBurstDiamond"); }
  void OnLevelInitialized() override { CallLog::Add("loveBurstDiamond"); }
  bool OnSpawnDiamond(DiamondTypes type, IntVector2 position) override {
    CallLog::Add("loveBurstDiamond");
    return answer || LoveBurstDiamond::OnSpawnDiamond(type, position);
  }
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { CallLog::Add("loveBurstDiamond"); }
};

// Logs "magicDiamond". The mode with a similar name is recorded by RecordingMagicFiremodeSystem as
// "magicFiremodeSystem", so the two can be told apart when both receive OnProcessDiamond.
class RecordingMagicDiamond : public MagicDiamond {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("magicDiamond"); }
  void OnLevelInitialized() override { CallLog::Add("magicDiamond"); }
  bool OnSpawnDiamond(DiamondTypes type, IntVector2 position) override {
    CallLog::Add("magicDiamond");
    return answer || MagicDiamond::OnSpawnDiamond(type, position);
  }
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { CallLog::Add("magicDiamond"); }
};

// Its position in this header does not decide when it is asked to spawn; that order is what the
// log entries reveal.
class RecordingPlasmaDiamond : public PlasmaDiamond {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("plasmaDiamond"); }
  void OnLevelInitialized() override { CallLog::Add("plasmaDiamond"); }
  bool OnSpawnDiamond(DiamondTypes type, IntVector2 position) override {
    CallLog::Add("plasmaDiamond");
    return answer || PlasmaDiamond::OnSpawnDiamond(type, position);
  }
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { CallLog::Add("plasmaDiamond"); }
};

// Has no OnSpawnDiamond override, so it adds no entry to the spawn chain. It records the valid and
// invalid gem group events, which both read "spawnDiamondsSystem" in the log.
class RecordingSpawnDiamondsSystem : public SpawnDiamondsSystem {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("spawnDiamondsSystem"); }
  void OnPostGameUpdate() override { CallLog::Add("spawnDiamondsSystem"); }
  void OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/, const std::shared_ptr<GemGroup>& /*group*/,
                              const EntitySet& /*additionalGems*/) override {
    CallLog::Add("spawnDiamondsSystem");
  }
  void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                const std::shared_ptr<GemGroup>& /*group*/) override {
    CallLog::Add("spawnDiamondsSystem");
  }
  // The percentage is neither stored nor range-checked, so any float gives the same entry, and
  // repeated updates are not merged.
  void OnUpdateDiamondBarByPercentage(float /*percentage*/) override { CallLog::Add("spawnDiamondsSystem"); }
};

// Last of the spawn chain doubles in this header, with the same order of log entry, flag and base
// call.
class RecordingTripleFireDiamond : public TripleFireDiamond {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("tripleFireDiamond"); }
  void OnLevelInitialized() override { CallLog::Add("tripleFireDiamond"); }
  bool OnSpawnDiamond(DiamondTypes type, IntVector2 position) override {
    CallLog::Add("tripleFireDiamond");
    return answer || TripleFireDiamond::OnSpawnDiamond(type, position);
  }
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { CallLog::Add("tripleFireDiamond"); }
};

// Records changes to highlighted boosts by event only. Boost, group and group id are ignored, so a
// test cannot tell from the log which group was meant.
class RecordingBoostSpawnGemGroupHighlightEffect : public BoostSpawnGemGroupHighlightEffect {
 public:
  bool answer = false;
  void OnAlteredGemGroup(const std::shared_ptr<GemGroup>& /*previous*/,
                         const std::shared_ptr<GemGroup>& /*current*/) override {
    CallLog::Add("boostSpawnGemGroupHighlightEffect");
  }
  void OnRemoveSpawnedBoost(const std::shared_ptr<Boost>& /*boost*/,
                            const std::shared_ptr<GemGroup>& /*group*/) override {
    CallLog::Add("boostSpawnGemGroupHighlightEffect");
  }
  void OnDisableSpawnedBoost(const std::string& /*gemGroupId*/) override {
    CallLog::Add("boostSpawnGemGroupHighlightEffect");
  }
  void OnBoostSpawned(const std::shared_ptr<Boost>& /*boost*/, const std::shared_ptr<GemGroup>& /*group*/) override {
    CallLog::Add("boostSpawnGemGroupHighlightEffect");
  }
};

// Records the event that follows gem removal. One call adds one entry however many gems the vector
// holds, including none.
class RecordingGemDestroyEffectSystem : public GemDestroyEffectSystem {
 public:
  bool answer = false;
  void OnPostRemoveGems(const std::vector<std::shared_ptr<Entity>>& /*gems*/,
                        GemDestroyEffectType /*destroyEffect*/) override {
    CallLog::Add("gemDestroyEffectSystem");
  }
};

// Overrides OnProcessValidGemGroup but not OnProcessInvalidGemGroup, so an invalid group leaves no
// "showAvailableGemSetEffect" entry from this double.
class RecordingShowAvailableGemSetEffect : public ShowAvailableGemSetEffect {
 public:
  bool answer = false;
  void OnAlteredGemGroup(const std::shared_ptr<GemGroup>& /*previous*/,
                         const std::shared_ptr<GemGroup>& /*current*/) override {
    CallLog::Add("showAvailableGemSetEffect");
  }
  void OnRemovedGemGroup(const std::shared_ptr<GemGroup>& /*group*/) override {
    CallLog::Add("showAvailableGemSetEffect");
  }
  void OnProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& /*listGroups*/) override {
    CallLog::Add("showAvailableGemSetEffect");
  }
  void OnGameHasFinished() override { CallLog::Add("showAvailableGemSetEffect"); }
  void OnEntitiesSettled() override { CallLog::Add("showAvailableGemSetEffect"); }
  void OnDiamondSpawned(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) override {
    CallLog::Add("showAvailableGemSetEffect");
  }
  void OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/, const std::shared_ptr<GemGroup>& /*group*/,
                              const EntitySet& /*additionalGems*/) override {
    CallLog::Add("showAvailableGemSetEffect");
  }
};

// Does no search and so raises no gem group list of its own. A test that needs
// OnProcessGemGroupList on the other doubles has to trigger it directly.
class RecordingGemGroupSeeker : public GemGroupSeeker {
 public:
  bool answer = false;
  void OnPostGameUpdate() override { CallLog::Add("gemGroupSeeker"); }
  void OnEntitiesSettled() override { CallLog::Add("gemGroupSeeker"); }
};

// Adds its entry even for an empty list, as the size is not looked at and nothing is resolved.
// RecordingShowAvailableGemSetEffect records the same event.
class RecordingNoGroupResolver : public NoGroupResolver {
 public:
  bool answer = false;
  void OnProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& /*listGroups*/) override {
    CallLog::Add("noGroupResolver");
  }
};

// Takes part in the gem group input chain along with the boost doubles, through the same method
// signature. This lets one log show where it stands relative to them.
class RecordingGemGroupHandler : public GemGroupHandler {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("gemGroupHandler"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("gemGroupHandler");
    // With the default flag the real GemGroupHandler logic decides here, so its preconditions on
    // item and group apply in this case.
    return answer || GemGroupHandler::OnProcessGemGroupInput(item, group, additionalGems);
  }
};

// Has no override for valid groups. Of the two outcomes, only the invalid one adds
// "invalidGemGroupHandler" to the log.
class RecordingInvalidGemGroupHandler : public InvalidGemGroupHandler {
 public:
  bool answer = false;
  void OnPostGameUpdate() override { CallLog::Add("invalidGemGroupHandler"); }
  void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                const std::shared_ptr<GemGroup>& /*group*/) override {
    CallLog::Add("invalidGemGroupHandler");
  }
};

// Never enters the mode itself, since its overrides just log. A test that wants
// OnMagicFireModeStarted on other doubles has to raise that event on its own.
class RecordingMagicFiremodeSystem : public MagicFiremodeSystem {
 public:
  bool answer = false;
  void OnPostGameUpdate() override { CallLog::Add("magicFiremodeSystem"); }
  void OnLevelInitialized() override { CallLog::Add("magicFiremodeSystem"); }
  void OnGameRestarted() override { CallLog::Add("magicFiremodeSystem"); }
  void OnGameHasFinished() override { CallLog::Add("magicFiremodeSystem"); }
  void OnGamePauseStateChanged(bool /*paused*/) override { CallLog::Add("magicFiremodeSystem"); }
  void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) override { CallLog::Add("magicFiremodeSystem"); }
  void OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/, const std::shared_ptr<GemGroup>& /*group*/,
                              const EntitySet& /*additionalGems*/) override {
    CallLog::Add("magicFiremodeSystem");
  }
  void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                const std::shared_ptr<GemGroup>& /*group*/) override {
    CallLog::Add("magicFiremodeSystem");
  }
};

// Combines a chain handler with a plain one: OnProcessGemGroupInput may call the base, while OnHit
// only logs and leaves subject and match untouched.
class RecordingFrenzyCoinGemGroupHandler : public FrenzyCoinGemGroupHandler {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("frenzyCoinGemGroupHandler"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("frenzyCoinGemGroupHandler");
    return answer || FrenzyCoinGemGroupHandler::OnProcessGemGroupInput(item, group, additionalGems);
  }
  void OnHit(const std::shared_ptr<Entity>& /*subject*/, const std::shared_ptr<Match>& /*match*/) override {
    CallLog::Add("frenzyCoinGemGroupHandler");
  }
};

// Records the same events as RecordingFrenzyCoinGemGroupHandler but with its own flag and name, so
// either can be made to accept while the other declines or defers to its base.
class RecordingGoldDustGemGroupHandler : public GoldDustGemGroupHandler {
 public:
  bool answer = false;
  void OnPostInit() override { CallLog::Add("goldDustGemGroupHandler"); }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    CallLog::Add("goldDustGemGroupHandler");
    return answer || GoldDustGemGroupHandler::OnProcessGemGroupInput(item, group, additionalGems);
  }
  void OnHit(const std::shared_ptr<Entity>& /*subject*/, const std::shared_ptr<Match>& /*match*/) override {
    CallLog::Add("goldDustGemGroupHandler");
  }
};

// Logs "eoRProgressTracker", whose spelling differs from the "eoRTrackingProgressTracker" of the
// next double only by the word in the middle.
class RecordingEoRProgressTracker : public EoRProgressTracker {
 public:
  bool answer = false;
  void OnLevelInitialized() override { CallLog::Add("eoRProgressTracker"); }
  void OnGameHasFinished() override { CallLog::Add("eoRProgressTracker"); }
};

// Derives from its own base class and not from the double above. The two are separate objects and
// each adds its own entry on level start and game end.
class RecordingEoRTrackingProgressTracker : public EoRTrackingProgressTracker {
 public:
  bool answer = false;
  void OnLevelInitialized() override { CallLog::Add("eoRTrackingProgressTracker"); }
  void OnGameHasFinished() override { CallLog::Add("eoRTrackingProgressTracker"); }
};

// The only double here that records OnGameQuit. Quit, restart and finish all read the same in the
// log, so clear the list between them when testing more than one.
class RecordingIngameMissionProgressTracker : public IngameMissionProgressTracker {
 public:
  bool answer = false;
  void OnLevelInitialized() override { CallLog::Add("ingameMissionProgressTracker"); }
  void OnGameQuit() override { CallLog::Add("ingameMissionProgressTracker"); }
  void OnGameRestarted() override { CallLog::Add("ingameMissionProgressTracker"); }
  void OnGameHasFinished() override { CallLog::Add("ingameMissionProgressTracker"); }
};

// Keeps no statistics: counts, scores and coins are discarded. Check the calculated values
// elsewhere and use this double just to confirm that the event arrived.
class RecordingIngameStatisticsTracker : public IngameStatisticsTracker {
 public:
  bool answer = false;
  void OnBoostClicked(const BoostType& /*clickedBoostType*/) override { CallLog::Add("ingameStatisticsTracker"); }
  void OnBoostDissolvedGems(const BoostType& /*boostType*/, int /*gemsDissolved*/) override {
    CallLog::Add("ingameStatisticsTracker");
  }
  // Separate from OnDiamondDissolved: this one carries a number of gems, the other the diamond
  // entity. If both are raised for one diamond, two equal entries are logged.
  void OnDiamondDissolvedGems(DiamondTypes /*diamondType*/, int /*gemsDissolved*/) override {
    CallLog::Add("ingameStatisticsTracker");
  }
  void OnDiamondDissolved(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) override {
    CallLog::Add("ingameStatisticsTracker");
  }
  void OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/, const std::shared_ptr<GemGroup>& /*group*/,
                              const EntitySet& /*additionalGems*/) override {
    CallLog::Add("ingameStatisticsTracker");
  }
  void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                const std::shared_ptr<GemGroup>& /*group*/) override {
    CallLog::Add("ingameStatisticsTracker");
  }
  void OnScoreChanged(int /*newScore*/) override { CallLog::Add("ingameStatisticsTracker"); }
  void OnGoldChanged(int /*newGoldBars*/) override { CallLog::Add("ingameStatisticsTracker"); }
  void OnExtraCoinsChanged(int /*newCoins*/) override { CallLog::Add("ingameStatisticsTracker"); }
  void OnMagicFireModeStarted() override { CallLog::Add("ingameStatisticsTracker"); }
};

// Moves no gems and assigns no colors, so the board stays as the test set it up. A single
// OnTrickle call adds a single entry whatever its three flags are.
class RecordingTopTricklingSystem : public TopTricklingSystem {
 public:
  bool answer = false;
  void OnLevelInitialized() override { CallLog::Add("topTricklingSystem"); }
  void OnTrickle(bool /*preventMatches*/, bool /*setToFinalPosition*/, bool /*forceAssignColors*/) override {
    CallLog::Add("topTricklingSystem");
  }
  void OnEnableColorAssignment(bool /*enable*/) override { CallLog::Add("topTricklingSystem"); }
  void OnConfirmDirection(IntVector2 /*pos*/, Direction /*dir*/) override { CallLog::Add("topTricklingSystem"); }
};

// Records item setup and the level editor's brush setup. The brush group vector is passed by
// mutable reference but left as it is, so no brushes are added by this double.
class RecordingGem : public Gem {
 public:
  bool answer = false;
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& /*brushGroups*/) override {
    CallLog::Add("gem");
  }
  void OnInitItem(const std::shared_ptr<Entity>& /*e*/) override { CallLog::Add("gem"); }
};

// Covers field setup and level editor events. OnInitField and OnLevelEditorInitField are separate
// overrides with equal log entries, so the log alone does not show whether the game or the editor
// version was called.
class RecordingSpawner : public Spawner {
 public:
  bool answer = false;
  void OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& /*brushGroups*/) override {
    CallLog::Add("spawner");
  }
  void OnInitField(const std::shared_ptr<Entity>& /*e*/) override { CallLog::Add("spawner"); }
  void OnLevelEditorInitField(const std::shared_ptr<Entity>& /*e*/) override { CallLog::Add("spawner"); }
  bool OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& /*e*/, std::string& /*serialized*/) override {
    CallLog::Add("spawner");
    // Returns the flag without asking the base class and without writing to the output string.
    // With `answer` true the caller is told that the entity was serialized while the string still
    // holds what was passed in.
    return answer;
  }
  void OnLevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& /*spawningSets*/) override {
    CallLog::Add("spawner");
  }
};

// Gives each double a name string equal to its class identifier, separate from the lower-case
// field name that it logs. The list follows the order of the classes above; a new double needs its
// line here and a binding below to match the rest.
GAME_TYPE_NAME(RecordingBoostHandler, "RecordingBoostHandler")
GAME_TYPE_NAME(RecordingLuckyBoostSystem, "RecordingLuckyBoostSystem")
GAME_TYPE_NAME(RecordingBinaryBlackHoleBoost, "RecordingBinaryBlackHoleBoost")
GAME_TYPE_NAME(RecordingBlackHoleBoost, "RecordingBlackHoleBoost")
GAME_TYPE_NAME(RecordingColorSplashBoost, "RecordingColorSplashBoost")
GAME_TYPE_NAME(RecordingEmpoweredColorSplashBoost, "RecordingEmpoweredColorSplashBoost")
GAME_TYPE_NAME(RecordingFlowerCubeBoost, "RecordingFlowerCubeBoost")
GAME_TYPE_NAME(RecordingLuckyGemBoost, "RecordingLuckyGemBoost")
GAME_TYPE_NAME(RecordingMysticBombBoost, "RecordingMysticBombBoost")
GAME_TYPE_NAME(RecordingSuperCubeBoost, "RecordingSuperCubeBoost")
GAME_TYPE_NAME(RecordingSuperNovaBlackHoleBoost, "RecordingSuperNovaBlackHoleBoost")
GAME_TYPE_NAME(RecordingTimeBonusBoost, "RecordingTimeBonusBoost")
GAME_TYPE_NAME(RecordingIOSLikeQuillowmereAgent, "RecordingIOSLikeQuillowmereAgent")
GAME_TYPE_NAME(RecordingBoardBackgroundFrame, "RecordingBoardBackgroundFrame")
GAME_TYPE_NAME(RecordingQuillowmereFlow, "RecordingQuillowmereFlow")
GAME_TYPE_NAME(RecordingSettledEntitiesWatcher, "RecordingSettledEntitiesWatcher")
GAME_TYPE_NAME(RecordingTimeBasedObjectiveSystem, "RecordingTimeBasedObjectiveSystem")
GAME_TYPE_NAME(RecordingTapperGemGroupHandler, "RecordingTapperGemGroupHandler")
GAME_TYPE_NAME(RecordingResourcesLoader, "RecordingResourcesLoader")
GAME_TYPE_NAME(RecordingConsoleLogger, "RecordingConsoleLogger")
GAME_TYPE_NAME(RecordingActiveDiamondSystem, "RecordingActiveDiamondSystem")
GAME_TYPE_NAME(RecordingGoldDiamond, "RecordingGoldDiamond")
GAME_TYPE_NAME(RecordingLaserDiamond, "RecordingLaserDiamond")
GAME_TYPE_NAME(RecordingLoveBurstDiamond, "RecordingLoveBurstDiamond")
GAME_TYPE_NAME(RecordingMagicDiamond, "RecordingMagicDiamond")
GAME_TYPE_NAME(RecordingPlasmaDiamond, "RecordingPlasmaDiamond")
GAME_TYPE_NAME(RecordingSpawnDiamondsSystem, "RecordingSpawnDiamondsSystem")
GAME_TYPE_NAME(RecordingTripleFireDiamond, "RecordingTripleFireDiamond")
GAME_TYPE_NAME(RecordingBoostSpawnGemGroupHighlightEffect, "RecordingBoostSpawnGemGroupHighlightEffect")
GAME_TYPE_NAME(RecordingGemDestroyEffectSystem, "RecordingGemDestroyEffectSystem")
GAME_TYPE_NAME(RecordingShowAvailableGemSetEffect, "RecordingShowAvailableGemSetEffect")
GAME_TYPE_NAME(RecordingGemGroupSeeker, "RecordingGemGroupSeeker")
GAME_TYPE_NAME(RecordingNoGroupResolver, "RecordingNoGroupResolver")
GAME_TYPE_NAME(RecordingGemGroupHandler, "RecordingGemGroupHandler")
GAME_TYPE_NAME(RecordingInvalidGemGroupHandler, "RecordingInvalidGemGroupHandler")
GAME_TYPE_NAME(RecordingMagicFiremodeSystem, "RecordingMagicFiremodeSystem")
GAME_TYPE_NAME(RecordingFrenzyCoinGemGroupHandler, "RecordingFrenzyCoinGemGroupHandler")
GAME_TYPE_NAME(RecordingGoldDustGemGroupHandler, "RecordingGoldDustGemGroupHandler")
GAME_TYPE_NAME(RecordingEoRProgressTracker, "RecordingEoRProgressTracker")
GAME_TYPE_NAME(RecordingEoRTrackingProgressTracker, "RecordingEoRTrackingProgressTracker")
GAME_TYPE_NAME(RecordingIngameMissionProgressTracker, "RecordingIngameMissionProgressTracker")
GAME_TYPE_NAME(RecordingIngameStatisticsTracker, "RecordingIngameStatisticsTracker")
GAME_TYPE_NAME(RecordingTopTricklingSystem, "RecordingTopTricklingSystem")
GAME_TYPE_NAME(RecordingGem, "RecordingGem")
GAME_TYPE_NAME(RecordingSpawner, "RecordingSpawner")

// Binds every wired feature to its double.
inline void BindRecordingFeatures() {
  // The first template argument is the feature type that is asked for and the second the double
  // that stands in for it. Swapping in a double works because it derives publicly from its
  // feature. A feature left out of this list would not be tied to its double here, and its calls
  // would be absent from the log.
  Injector::Bind<BoostHandler, RecordingBoostHandler>();
  Injector::Bind<LuckyBoostSystem, RecordingLuckyBoostSystem>();
  Injector::Bind<BinaryBlackHoleBoost, RecordingBinaryBlackHoleBoost>();
  Injector::Bind<BlackHoleBoost, RecordingBlackHoleBoost>();
  Injector::Bind<ColorSplashBoost, RecordingColorSplashBoost>();
  Injector::Bind<EmpoweredColorSplashBoost, RecordingEmpoweredColorSplashBoost>();
  Injector::Bind<FlowerCubeBoost, RecordingFlowerCubeBoost>();
  Injector::Bind<LuckyGemBoost, RecordingLuckyGemBoost>();
  Injector::Bind<MysticBombBoost, RecordingMysticBombBoost>();
  Injector::Bind<SuperCubeBoost, RecordingSuperCubeBoost>();
  Injector::Bind<SuperNovaBlackHoleBoost, RecordingSuperNovaBlackHoleBoost>();
  Injector::Bind<TimeBonusBoost, RecordingTimeBonusBoost>();
  Injector::Bind<IOSLikeQuillowmereAgent, RecordingIOSLikeQuillowmereAgent>();
  Injector::Bind<BoardBackgroundFrame, RecordingBoardBackgroundFrame>();
  Injector::Bind<QuillowmereFlow, RecordingQuillowmereFlow>();
  Injector::Bind<SettledEntitiesWatcher, RecordingSettledEntitiesWatcher>();
  Injector::Bind<TimeBasedObjectiveSystem, RecordingTimeBasedObjectiveSystem>();
  Injector::Bind<TapperGemGroupHandler, RecordingTapperGemGroupHandler>();
  Injector::Bind<ResourcesLoader, RecordingResourcesLoader>();
  Injector::Bind<ConsoleLogger, RecordingConsoleLogger>();
  Injector::Bind<ActiveDiamondSystem, RecordingActiveDiamondSystem>();
  // The order of these lines follows the class order in this header. It is not a statement of the
  // order in which features receive events, so expected lists in tests should not be derived from
  // it.
  Injector::Bind<GoldDiamond, RecordingGoldDiamond>();
  Injector::Bind<LaserDiamond, RecordingLaserDiamond>();
  Injector::Bind<LoveBurstDiamond, RecordingLoveBurstDiamond>();
  Injector::Bind<MagicDiamond, RecordingMagicDiamond>();
  Injector::Bind<PlasmaDiamond, RecordingPlasmaDiamond>();
  Injector::Bind<SpawnDiamondsSystem, RecordingSpawnDiamondsSystem>();
  Injector::Bind<TripleFireDiamond, RecordingTripleFireDiamond>();
  Injector::Bind<BoostSpawnGemGroupHighlightEffect, RecordingBoostSpawnGemGroupHighlightEffect>();
  Injector::Bind<GemDestroyEffectSystem, RecordingGemDestroyEffectSystem>();
  Injector::Bind<ShowAvailableGemSetEffect, RecordingShowAvailableGemSetEffect>();
  Injector::Bind<GemGroupSeeker, RecordingGemGroupSeeker>();
  Injector::Bind<NoGroupResolver, RecordingNoGroupResolver>();
  Injector::Bind<GemGroupHandler, RecordingGemGroupHandler>();
  Injector::Bind<InvalidGemGroupHandler, RecordingInvalidGemGroupHandler>();
  Injector::Bind<MagicFiremodeSystem, RecordingMagicFiremodeSystem>();
  Injector::Bind<FrenzyCoinGemGroupHandler, RecordingFrenzyCoinGemGroupHandler>();
  Injector::Bind<GoldDustGemGroupHandler, RecordingGoldDustGemGroupHandler>();
  Injector::Bind<EoRProgressTracker, RecordingEoRProgressTracker>();
  Injector::Bind<EoRTrackingProgressTracker, RecordingEoRTrackingProgressTracker>();
  Injector::Bind<IngameMissionProgressTracker, RecordingIngameMissionProgressTracker>();
  Injector::Bind<IngameStatisticsTracker, RecordingIngameStatisticsTracker>();
  Injector::Bind<TopTricklingSystem, RecordingTopTricklingSystem>();
  Injector::Bind<Gem, RecordingGem>();
  Injector::Bind<Spawner, RecordingSpawner>();
}
