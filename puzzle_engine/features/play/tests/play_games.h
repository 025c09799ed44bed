#pragma once
// The test games of the move-limited play features, and EndProbe, which records when the
// level's end events and error logs arrive (it takes no answer: false for both ends).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/animation/animation.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/features/art/swap_clips.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/play/hints.h"
#include "puzzle_engine/features/play/move_based_objective_system.h"
#include "puzzle_engine/features/play/random_agent.h"
#include "puzzle_engine/features/play/simple_agent.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/matching/swapper.h"
#include "puzzle_engine/presentation/sprite_views.h"

class EndProbe : public Feature {
 public:
  std::vector<std::pair<std::string, float>> ends;  // the event and its game time
  std::vector<std::string> errors;                  // "title|message"

  bool OnLevelWon() {
    ends.emplace_back("LevelWon", Engine::time);
    return false;
  }
  bool OnOutOfMoves() {
    ends.emplace_back("OutOfMoves", Engine::time);
    return false;
  }
  void OnLogError(const std::string& title, const std::string& message) { errors.push_back(title + "|" + message); }
};
GAME_TYPE_NAME(EndProbe, "EndProbe")
[[maybe_unused]] inline const bool kEndProbeRegistered = (BoardTypes::Register<EndProbe>(), true);

#define HINT_GAME(X)                                                                                        \
  X(FeatureProbe, probe) X(EndProbe, ends) X(Gem, gem) X(TestPieces, pieces) X(Swapper, swapper) X(Hints, hints) \
  X(MoveBasedObjectiveSystem, objectiveSystem)
GAME_FEATURE_LIST(HintGameFeatures, HINT_GAME)
class HintGame : public LibraryEvents<HintGameFeatures> {};
GAME_TYPE_NAME(HintGame, "HintGame")

// The agents without the objective system: nothing raises EntitiesSettled but the test.
#define AGENT_GAME(X) \
  X(FeatureProbe, probe) X(Gem, gem) X(TestPieces, pieces) X(Swapper, swapper) X(SimpleAgent, agent)
GAME_FEATURE_LIST(AgentGameFeatures, AGENT_GAME)
class AgentGame : public LibraryEvents<AgentGameFeatures> {};
GAME_TYPE_NAME(AgentGame, "AgentGame")

#define RANDOM_AGENT_GAME(X) \
  X(FeatureProbe, probe) X(Gem, gem) X(TestPieces, pieces) X(Swapper, swapper) X(RandomAgent, agent)
GAME_FEATURE_LIST(RandomAgentGameFeatures, RANDOM_AGENT_GAME)
class RandomAgentGame : public LibraryEvents<RandomAgentGameFeatures> {};
GAME_TYPE_NAME(RandomAgentGame, "RandomAgentGame")

// Gives every item a view with the library's swap clips, so hint clips can be watched.
inline void GiveItemsViews(Grid& grid) {
  for (int x = 0; x < grid.size.x; ++x)
    for (int y = 0; y < grid.size.y; ++y) {
      const auto& item = grid.GetItem(x, y);
      if (!item || item->view) continue;
      auto node = engine::GameObject::Create("piece");
      auto view = node->AddComponent<BoardEntityView>();
      view->animation = node->AddComponent<engine::Animation>();
      SwapClips::AddTo(*view->animation);
      item->view = engine::Ref<EntityView>(view.Get());
    }
}

// The hint clip playing on any item ("hint_1,0"), or "" for none; stops it when `stop`.
inline std::string PlayingHint(Grid& grid, bool stop) {
  static const char* const kClips[] = {"hint_1,0", "hint_-1,0", "hint_0,1", "hint_0,-1"};
  for (int x = 0; x < grid.size.x; ++x)
    for (int y = 0; y < grid.size.y; ++y) {
      const auto& item = grid.GetItem(x, y);
      auto* view = item ? dynamic_cast<BoardEntityView*>(item->view.Get()) : nullptr;
      if (!view || !view->animation) continue;
      for (const char* clip : kClips)
        if (view->animation->IsPlaying(clip)) {
          if (stop) view->animation->Stop();
          return IntVector2(x, y).ToString() + " " + clip;
        }
    }
  return "";
}
