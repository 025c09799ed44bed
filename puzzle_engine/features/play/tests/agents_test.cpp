/*
 * Checks the two agents on a small board with exactly two possible swaps, one at the left and one
 * at the right. The simple agent is tested by its scores and by the swap it then plays, the random
 * agent by repeating its draws with the same seeds. The agents are called directly instead of
 * waiting for the board to settle, and the controller's last input position tells which swap was
 * chosen. Each case starts a new board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "puzzle_engine/features/play/tests/play_games.h"
#include "puzzle_engine/level/objective.h"

namespace {

class Agents : public FeatureBoard {
 public:
  // The current amount is what the simple agent scores by, while the end of the level goes by the
  // shown amount. An objective at 10 of 10 can therefore score nothing and still leave the level
  // undecided.
  void AddObjective(const std::string& type, int target, int current = 0) {
    auto objective = std::make_shared<Objective>();
    objective->type = type;
    objective->targetAmount = target;
    objective->currentAmount = current;
    round->objectiveProgress.push_back(objective);
  }
  // The scored moves as "origin>target:score".
  std::vector<std::string> Scored() {
    // Scoring works on the finder's own list, which is why it is taken by reference.
    auto& moves = Injector::Get<FindMatches>()->FindAllPossibleMoves(grid->items());
    Injector::Get<SimpleAgent>()->ScoreMoves(moves);
    std::vector<std::string> out;
    for (const auto& m : moves)
      out.push_back(m.origin->gridPosition().ToString() + ">" + m.target->gridPosition().ToString() + ":" +
                    std::to_string(static_cast<int>(m.score)));
    return out;
  }
};

// Two swaps: the blue at (1,1) down makes three blues at the bottom left, the green at
// (4,1) down three greens at the bottom right.
const std::vector<std::string> kTwoMoves = {"g3|g4|g5|g3|g4|g5",
                                            "g4|g1|g3|g4|g2|g3",
                                            "g1|g5|g1|g2|g5|g2"};

TEST_F(Agents, the_simple_agent_scores_open_objective_pieces_and_blockers_and_plays_the_best_first) {
  struct Case {
    const char* name;
    std::function<void(Agents&)> setUp;
    std::vector<std::string> scores;
    const char* played;  // the origin of the swap played
  };
  // Both flags are needed: one gives the score, the other lets a match in the next cell reach the
  // piece.
  const auto blocker = [](Agents& t, int x, int y) {
    t.Item(x, y)->blocking = true;
    t.Item(x, y)->hittableByNeighbors = true;
  };
  const std::vector<Case> cases = {
      {"no objective: a tie, the first", [](Agents&) {}, {"(1,1)>(1,0):0", "(4,1)>(4,0):0"}, "(1,1)"},
      {"open gem objective: 100 a matched cell's gem",
       [](Agents& t) { t.AddObjective("Gem", 10); },
       {"(1,1)>(1,0):300", "(4,1)>(4,0):300"},
       "(1,1)"},
      {"a complete objective counts nothing",
       [](Agents& t) { t.AddObjective("Gem", 10, 10); },
       {"(1,1)>(1,0):0", "(4,1)>(4,0):0"},
       "(1,1)"},
      {"a blocker beside the right match: 10",
       [&](Agents& t) { blocker(t, 5, 1); },
       {"(1,1)>(1,0):0", "(4,1)>(4,0):10"},
       "(4,1)"},
      {"a blocker not hit by neighbours counts nothing",
       [](Agents& t) { t.Item(5, 1)->blocking = true; },
       {"(1,1)>(1,0):0", "(4,1)>(4,0):0"},
       "(1,1)"},
      {"an objective beats blockers",
       [&](Agents& t) {
         // The right match covers (3,0), (4,0) and (5,0), so each of these blockers touches it
         // once from above: 10 + 10 = 20.
         blocker(t, 5, 1);
         blocker(t, 3, 1);
         t.AddObjective("Blue", 3);
         // One matched gem on the left counts as Blue and scores 100; the others keep their type,
         // for which no objective is open.
         t.Item(0, 0)->objectiveType = "Blue";
       },
       {"(1,1)>(1,0):100", "(4,1)>(4,0):20"},
       "(1,1)"},
      {"an open objective's piece beside a match adds 100 each reach, with the gems",
       [&](Agents& t) {
         // The three matched gems give 300, and the blocker at (5,1), itself a gem, adds 100 for
         // the objective instead of 10 for blocking.
         blocker(t, 5, 1);
         t.AddObjective("Gem", 10);
       },
       {"(1,1)>(1,0):300", "(4,1)>(4,0):400"},
       "(4,1)"},
  };
  for (const auto& c : cases) {
    Start<AgentGame>(kTwoMoves);
    // Comes after the start, because the cases change the pieces and the round of the board in
    // play.
    c.setUp(*this);
    EXPECT_EQ(Scored(), c.scores) << c.name;
    Injector::Get<SimpleAgent>()->OnEntitiesSettled();
    EXPECT_EQ(Injector::Get<ExecuteMoveController>()->lastInputPosition.ToString(), c.played) << c.name;
    // Shows that the chosen swap was really begun, not just noted as input.
    EXPECT_TRUE(Item(1, 1)->move.active || Item(4, 1)->move.active) << c.name;
    Release();
    Prepare();
  }
}

TEST_F(Agents, agents_play_only_while_the_level_is_undecided_and_only_with_a_possible_move) {
  struct Case {
    const char* name;
    std::function<void(Agents&)> decide;
  };
  const std::vector<Case> decided = {
      {"the round does not play", [](Agents& t) { t.round->playing = false; }},
      {"the moves are used up",
       [](Agents& t) {
         // Three moves made of three reach the limit; with 0 available there would be no limit at
         // all.
         t.round->availableMoves = 3;
         t.round->movesMade = 3;
       }},
      {"every objective is shown complete",
       [](Agents& t) {
         t.AddObjective("Gem", 3);
         // The shown amount has to be set, as it is the one that decides the level.
         t.round->objectiveProgress[0]->currentAmountVisual = 3;
       }},
  };
  for (const auto& c : decided) {
    Start<AgentGame>(kTwoMoves);
    c.decide(*this);
    Injector::Get<SimpleAgent>()->OnEntitiesSettled();
    for (const auto& e : pool->entities) EXPECT_FALSE(e->move.active) << c.name;
    Release();
    Prepare();
  }

  // No colour can be brought to three in a row by one swap: the four 1s stand in the corners, and
  // the others come at most twice. The level itself is undecided, so the lack of moves is what
  // stops the agent.
  Start<AgentGame>({"g1|g2|g1", "g3|g4|g3", "g1|g2|g1"});
  Injector::Get<SimpleAgent>()->OnEntitiesSettled();
  for (const auto& e : pool->entities) EXPECT_FALSE(e->move.active);
  EXPECT_EQ(sounds->played.size(), 0u) << "no swap sound";
}

TEST_F(Agents, the_random_agent_draws_its_move_from_the_shared_generator) {
  std::vector<std::string> played;
  // The first pass records the origin for each seed, and the second must draw the same ones.
  for (int run = 0; run < 2; ++run)
    for (std::int32_t s : {1, 2, 3, 4, 5, 6}) {
      seed = s;
      Release();
      Prepare();
      Start<RandomAgentGame>(kTwoMoves);
      // Seeded again after the start, so that numbers drawn while building the board do not shift
      // the agent's draw.
      engine::Random::Shared().InitState(s);
      Injector::Get<RandomAgent>()->OnEntitiesSettled();
      const std::string origin = Injector::Get<ExecuteMoveController>()->lastInputPosition.ToString();
      EXPECT_TRUE(origin == "(1,1)" || origin == "(4,1)") << origin;
      if (run == 0)
        played.push_back(origin);
      else
        EXPECT_EQ(played[static_cast<std::size_t>(s - 1)], origin) << "the same draw for the same seed";
    }
  // An agent that kept to one swap would pass the repeat test above, so both origins must turn up
  // among the six seeds.
  EXPECT_NE(std::count(played.begin(), played.end(), "(1,1)"), 0) << "both moves get drawn";
  EXPECT_NE(std::count(played.begin(), played.end(), "(4,1)"), 0) << "both moves get drawn";
}

}  // namespace
