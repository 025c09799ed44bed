#pragma once
// The types that travel through the dispatcher. They belong to the board model, the
// round, boosts and diamonds and the developer tools, which are built on top of this
// module; here they are only named. Class types travel as shared pointers (entities,
// groups and matches are shared board objects), enumerations by value.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "puzzle_engine/grid/direction.h"
#include "puzzle_engine/grid/int_vector2.h"

class Entity;
class GemGroup;
class Match;
class Grid;
class Level;
class LevelList;
class Objective;
class SpawningSet;
class BrushGroup;
class Features;
class TricklingAreas;
class IngameTimeInfo;  // a value (ingame_time_info.h)
class DownloadMonitor;
class IAssetBundleManagerFactory;
class LevelEditorAdditionalConfigView;
class JSONObject;
class Boost;
namespace engine {
class LayoutGroup;
}

class BoostType;  // the round's boost identity (a value class)
enum class DiamondTypes : int;
enum class TriggerType : int;
enum class GemDestroyEffectType : int;

using MatchList = std::shared_ptr<std::vector<std::shared_ptr<Match>>>;
