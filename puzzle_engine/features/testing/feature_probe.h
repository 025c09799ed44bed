#pragma once
// The first feature of every test game's list: records the dispatcher's notifications
// as short lines ("MoveMade", "Tap Gem(1,2)", "Trigger DoubleTapPiece(0,0) Tap TriggerByTap"
// ...), in the order they came. It answers no question, so it changes no chain.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/match.h"

enum class TriggerType : int;

class FeatureProbe : public Feature {
 public:
  std::vector<std::string> lines;

  // The recorded lines that start with the prefix.
  std::vector<std::string> Starting(const std::string& prefix) const;
  std::size_t Count(const std::string& prefix) const { return Starting(prefix).size(); }
  void Clear() { lines.clear(); }

  void OnLevelInitialized() { lines.push_back("LevelInitialized"); }
  void OnStartLevel() { lines.push_back("StartLevel"); }
  void OnEntitiesSettled() { lines.push_back("EntitiesSettled"); }
  void OnMoveMade() { lines.push_back("MoveMade"); }
  void OnTap(const std::shared_ptr<Entity>& e) { lines.push_back("Tap " + Name(e)); }
  void OnEntityArrived(const std::shared_ptr<Entity>& e) { lines.push_back("EntityArrived " + Name(e)); }
  void OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match);
  void OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& /*match*/) {
    lines.push_back("Hit " + Name(e));
  }
  void OnEntityDestroyed(const std::shared_ptr<Entity>& e) { lines.push_back("EntityDestroyed " + Name(e)); }
  void OnShowEntityIsNotSwappableTo(const std::shared_ptr<Entity>& e, IntVector2 to) {
    lines.push_back("ShowEntityIsNotSwappableTo " + Name(e) + " " + to.ToString());
  }

  static std::string Name(const std::shared_ptr<Entity>& e) { return e ? e->ToShortString() : "none"; }
};

GAME_TYPE_NAME(FeatureProbe, "FeatureProbe")
