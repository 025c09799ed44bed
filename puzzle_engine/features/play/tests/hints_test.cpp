#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "puzzle_engine/features/play/tests/play_games.h"

namespace {

// One possible swap: the blue gem at (2,1) down into the bottom row makes three blues.
const std::vector<std::string> kOneMove = {"g2|g3|g4|g5",
                                           "g3|g4|g1|g5",
                                           "g1|g1|g3|g4"};
// Nothing any swap could match.
const std::vector<std::string> kNoMove = {"g1|g2|g1|g2",
                                          "g3|g4|g3|g4",
                                          "g1|g2|g1|g2"};

class HintRules : public FeatureBoard {
 protected:
  void Play(const std::vector<std::string>& rows) {
    updateAll = true;  // hints run as a per-frame updatable
    Start<HintGame>(rows);
    GiveItemsViews(*grid);
    hints = Injector::Get<Hints>().get();
  }
  // Frames until `seconds` of game time have passed, noting the time of every hint that
  // starts (and stopping its clip, so that the next one shows) and of every settling.
  void Watch(float seconds) {
    const float end = Engine::time + seconds;
    while (Engine::time < end) {
      const std::size_t settledBefore = probe->Count("EntitiesSettled");
      Frame();
      if (probe->Count("EntitiesSettled") > settledBefore) settled.push_back(Engine::time);
      const std::string hint = PlayingHint(*grid, true);
      if (!hint.empty()) shown.push_back({Engine::time, hint});
    }
  }
  struct Shown {
    float time;
    std::string hint;
  };
  Hints* hints = nullptr;
  std::vector<float> settled;
  std::vector<Shown> shown;
};

TEST_F(HintRules, a_settled_board_hints_after_the_delay_then_every_interval_until_a_move) {
  Play(kOneMove);
  Watch(14.f);
  ASSERT_EQ(settled.size(), 1u) << "one settling for the quiet board";
  ASSERT_EQ(shown.size(), 3u);
  const float expected[] = {5.f, 9.f, 13.f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(shown[i].time - settled[0], expected[i], 3 * kFrame) << i;
    EXPECT_EQ(shown[i].hint, "(2,1) hint_0,-1") << "the moving piece points down to its partner";
  }

  // The move: no hint while the swap and the clearing run, the next one due 5 s after they settle.
  shown.clear();
  Drag({2, 1}, {2, 0.4f});
  EXPECT_EQ(probe->Count("MoveMade"), 0u);
  while (probe->Count("MoveMade") == 0) Frame();
  EXPECT_EQ(hints->showHintTime, std::numeric_limits<float>::infinity());
  Watch(3.f);
  ASSERT_EQ(settled.size(), 2u);
  EXPECT_FLOAT_EQ(hints->showHintTime, settled[1] + 5.f);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(round->movesMade, 1);
}

TEST_F(HintRules, the_per_frame_check_allocates_nothing_whether_a_hint_is_due_later_or_never) {
  Play(kOneMove);
  Frames(4);
  const long long before = engine::AllocationCount();
  for (int i = 0; i < 1000; ++i) hints->Update();  // due in about 5 s
  hints->OnMoveMade();
  for (int i = 0; i < 1000; ++i) hints->Update();  // none due
  EXPECT_EQ(engine::AllocationCount() - before, 0);
  auto counted = std::make_unique<int>(1);  // the counter counts
  EXPECT_EQ(engine::AllocationCount() - before, 1);
}

TEST_F(HintRules, without_a_possible_move_no_hint_plays_and_none_is_due) {
  Play(kNoMove);
  ASSERT_TRUE(Injector::Get<FindMatches>()->FindAllPossibleMoves(grid->items()).empty());
  Watch(12.f);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(hints->showHintTime, std::numeric_limits<float>::infinity()) << "nothing due until the next settling";
  EXPECT_TRUE(Injector::Get<EndProbe>()->errors.empty());
  hints->OnEntitiesSettled();
  EXPECT_FLOAT_EQ(hints->showHintTime, Engine::time + 5.f);
}

TEST_F(HintRules, the_largest_match_is_hinted_and_equal_sizes_keep_the_first_found) {
  struct Case {
    std::vector<std::string> rows;
    std::size_t size;  // of the hinted move's match
  };
  const Case cases[] = {
      // A four across the top, found after two threes.
      {{"g1|g2|g1|g1|g2", "g3|g1|g3|g5|g4", "g2|g4|g2|g2|g3"}, 4},
      {{"g2|g1|g2|g2|g5", "g3|g2|g3|g5|g4", "g1|g4|g1|g1|g3"}, 4},
      // Two threes.
      {{"g2|g3|g4|g5|g2", "g3|g1|g2|g4|g4", "g1|g4|g1|g2|g2"}, 3},
  };
  for (const Case& c : cases) {
    Play(c.rows);
    auto findMoves = Injector::Get<FindMoves>();
    // Every existing move with the size of its match, in the order found.
    std::vector<std::pair<FindMoves::Move, std::size_t>> found;
    auto& items = const_cast<EntityMatrix&>(grid->items());
    for (const auto& set : findMoves->Find(items, round->currentLevel->spawningSets))
      for (const auto& move : set.existingMoves) {
        const auto& pattern = findMoves->GetPattern(move.patternIndex);
        std::swap(items[move.position + pattern.swipeTarget], items[move.position + pattern.swipeSource]);
        auto match = Injector::Get<FindMatches>()->FindMatchAtPosition(move.position + pattern.swipeTarget, items,
                                                                      false, true);
        std::swap(items[move.position + pattern.swipeTarget], items[move.position + pattern.swipeSource]);
        ASSERT_TRUE(match);
        found.emplace_back(move, match->entities.size());
      }
    ASSERT_GE(found.size(), 2u) << c.rows[0];
    const auto best = hints->FindBestMove();
    ASSERT_TRUE(best);
    std::size_t first = found.size();
    for (std::size_t i = 0; i < found.size(); ++i)
      if (found[i].second == c.size) {
        first = i;
        break;
      }
    ASSERT_LT(first, found.size()) << c.rows[0];
    EXPECT_EQ(best->position, found[first].first.position) << c.rows[0];
    EXPECT_EQ(best->patternIndex, found[first].first.patternIndex) << c.rows[0];
    if (c.size == 3) {
      EXPECT_EQ(found[0].second, 3u);
      EXPECT_EQ(first, 0u) << "equal sizes: the first found";
    } else {
      EXPECT_NE(found[0].second, 4u) << "the four is not the first found, so size decides: " << c.rows[0];
    }
    Release();
    Prepare();
  }
}

TEST_F(HintRules, a_move_whose_swap_matches_nothing_is_logged_with_the_board) {
  Play(kOneMove);
  // Pieces still flagged as matched are left out of the match search, not of the census.
  for (const auto& row : grid->items().EntryAndIndex())
    if (row.value) row.value->matched = true;
  EXPECT_FALSE(hints->FindBestMove());
  const auto& errors = Injector::Get<EndProbe>()->errors;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Match null for valid move!|Move - patternIndex: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find(" \n\nGrid:\n"), std::string::npos) << errors[0];
  EXPECT_EQ(std::count(errors[0].begin(), errors[0].end(), '\n'), 3 + 3) << "the layer's four rows, the spawner row too";
  for (const auto& row : grid->items().EntryAndIndex())
    if (row.value) row.value->matched = false;
}

TEST_F(HintRules, a_view_without_the_clip_still_counts_as_hinted_and_no_view_ends_the_hints) {
  Play(kOneMove);
  Watch(6.f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FLOAT_EQ(hints->showHintTime, shown[0].time + 4.f) << "the interval starts with the shown hint";
  // A view without hint clips: the request is made all the same, so the next one is due.
  auto bare = engine::GameObject::Create("bare");
  auto bareView = bare->AddComponent<BoardEntityView>();
  bareView->animation = bare->AddComponent<engine::Animation>();
  Item(2, 1)->view = engine::Ref<EntityView>(bareView.Get());
  hints->ShowHint();
  EXPECT_FLOAT_EQ(hints->showHintTime, Engine::time + 4.f);
  // Without a view: nothing plays and nothing more is due.
  Item(2, 1)->view = {};
  hints->ShowHint();
  EXPECT_EQ(hints->showHintTime, std::numeric_limits<float>::infinity());
}

}  // namespace
