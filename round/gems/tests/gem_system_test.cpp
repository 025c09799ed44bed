#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "round/gems/gem_system.h"
#include "round/support/tests/support_board.h"

namespace {

struct GemGroups : SupportBoard {
  std::shared_ptr<GemSystem> gems;
  std::vector<std::string> log;
  GemSystem::RemovedGemGroup removed = [this](const std::shared_ptr<GemGroup>& g) { log.push_back("removed " + g->Id); };
  GemSystem::AlteredGemGroup altered = [this](const std::shared_ptr<GemGroup>& a, const std::shared_ptr<GemGroup>& b) {
    log.push_back("altered " + a->Id + " " + b->Id);
  };
  void SetUp() override {
    SupportBoard::SetUp();
    gems = Injector::Get<GemSystem>();
  }
  void TearDown() override {
    gems.reset();
    SupportBoard::TearDown();
  }
  // Rows of colour digits, top gem row first ('.' empty), on a 4-wide board of 4 rows.
  std::vector<std::shared_ptr<Entity>> Board(const std::vector<std::string>& rows) {
    std::vector<std::shared_ptr<Entity>> placed;
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t x = 0; x < rows[i].size(); ++x)
        if (rows[i][x] != '.')
          placed.push_back(Gem(static_cast<int>(x), static_cast<int>(rows.size() - 1 - i),
                               static_cast<EntityColor>(rows[i][x] - '0')));
    return placed;
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [id, g] : gems->GemGroups) keys.push_back(id);
    return keys;
  }
  void Remove(const std::shared_ptr<Entity>& e) {
    pool->DestroyEntity(e);
    grid->Update();
  }
};

TEST_F(GemGroups, flood_fill_starts_at_the_tapped_gem_and_walks_left_right_down_up) {
  Board({"....",
         "....",
         "112.",
         "111."});
  const auto group = gems->AssembleGemGroup(grid->GetItem(1, 1), 0);
  ASSERT_EQ(group->Size(), 5);
  std::vector<IntVector2> order;
  for (const auto& e : group->Items) order.push_back(e->gridPosition());
  EXPECT_EQ(order, (std::vector<IntVector2>{{1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(gems->AssembleGemGroup(grid->GetItem(1, 1), 2)->Size(), 2);  // capped
  EXPECT_EQ(gems->AssembleValidGemGroup(grid->GetItem(2, 1), 0), nullptr);
  EXPECT_NE(gems->AssembleGemGroupWithSize(grid->GetItem(0, 0), 5), nullptr);
  EXPECT_EQ(gems->AssembleGemGroupWithSize(grid->GetItem(0, 0), 4), nullptr);
  // A moving gem is a group of its own and joins no other.
  grid->GetItem(2, 0)->move.active = true;
  EXPECT_EQ(gems->AssembleGemGroup(grid->GetItem(0, 0), 0)->Size(), 4);
  EXPECT_EQ(gems->AssembleGemGroup(grid->GetItem(2, 0), 0)->Size(), 1);
}

TEST_F(GemGroups, the_list_finds_every_group_and_reports_each_change_once) {
  const auto placed = Board({"3...",
                             "3...",
                             "3221",
                             "4111"});
  gems->UpdateGemGroupList(removed, altered);
  const auto reds = gems->AssembleGemGroup(grid->GetItem(1, 0), 0)->Id;
  const auto blues = gems->AssembleGemGroup(grid->GetItem(0, 3), 0)->Id;
  EXPECT_EQ(Keys(), (std::vector<std::string>{reds, blues}));  // found bottom row first
  gems->UpdateGemGroupList(removed, altered);
  EXPECT_TRUE(log.empty());  // nothing changed, nothing reported

  // A red lands next to the reds: one altered report, the new id replaces the old key.
  Gem(0, 4, EntityColor::Red);  // not touching
  auto extra = Gem(3, 2, EntityColor::Red);
  gems->UpdateGemGroupList(removed, altered);
  const auto grown = gems->AssembleGemGroup(grid->GetItem(1, 0), 0)->Id;
  EXPECT_EQ(log, (std::vector<std::string>{"altered " + reds + " " + grown}));
  EXPECT_EQ(Keys(), (std::vector<std::string>{blues, grown}));

  // The blues lose a gem: fewer than three, reported once as removed.
  log.clear();
  Remove(grid->GetItem(0, 3));
  gems->UpdateGemGroupList(removed, altered);
  gems->UpdateGemGroupList(removed, altered);
  EXPECT_EQ(log, (std::vector<std::string>{"removed " + blues}));
}

TEST_F(GemGroups, a_group_whose_first_gem_went_is_removed_and_its_rest_found_again_without_an_altered_report) {
  Board({"....",
         "....",
         "....",
         "1111"});
  gems->UpdateGemGroupList(removed, altered);
  ASSERT_EQ(gems->GemGroups.Count(), 1u);
  const auto old = gems->GemGroups.entries().front().second;
  Remove(old->Items.front());  // the leftmost red, where the fill started
  gems->UpdateGemGroupList(removed, altered);
  ASSERT_EQ(log, (std::vector<std::string>{"removed " + old->Id}));
  ASSERT_EQ(gems->GemGroups.Count(), 1u);
  EXPECT_EQ(gems->GemGroups.entries().front().second->Size(), 3);
  std::shared_ptr<GemGroup> found;
  EXPECT_TRUE(gems->IsPartOfGemGroup(grid->GetItem(3, 0), found));
  EXPECT_FALSE(gems->IsPartOfGemGroup(old->Items.front()));
}

// An update over the board the last one left changes nothing; whatever it reads (a colour
// set in place, a group item flag, the list itself) still counts as a change.
TEST_F(GemGroups, an_update_sees_changes_made_in_place_and_to_the_list) {
  Board({"3...",
         "3..1",
         "3..1",
         ".2.1"});
  gems->UpdateGemGroupList(removed, altered);
  ASSERT_EQ(gems->GemGroups.Count(), 2u);
  std::shared_ptr<GemGroup> threes, ones, found;
  ASSERT_TRUE(gems->IsPartOfGemGroup(grid->GetItem(0, 1), threes));
  ASSERT_TRUE(gems->IsPartOfGemGroup(grid->GetItem(3, 0), ones));
  gems->UpdateGemGroupList(removed, altered);
  ASSERT_TRUE(gems->IsPartOfGemGroup(grid->GetItem(0, 1), found));
  EXPECT_EQ(found, threes);
  ASSERT_TRUE(gems->IsPartOfGemGroup(grid->GetItem(3, 0), found));
  EXPECT_EQ(found, ones);
  EXPECT_TRUE(log.empty());

  const auto lonely = grid->GetItem(1, 0);
  lonely->IsGroupItem = true;
  gems->UpdateGemGroupList(removed, altered);
  EXPECT_FALSE(lonely->IsGroupItem);

  grid->GetItem(0, 3)->color = EntityColor::Yellow;  // recoloured where it lies
  gems->UpdateGemGroupList(removed, altered);
  EXPECT_EQ(log, (std::vector<std::string>{"removed " + threes->Id}));
  ASSERT_EQ(gems->GemGroups.Count(), 1u);
  EXPECT_EQ(gems->GemGroups.entries()[0].second, ones);

  gems->GemGroups.Remove(ones->Id);
  gems->UpdateGemGroupList(removed, altered);
  EXPECT_EQ(Keys(), (std::vector<std::string>{ones->Id}));
}

// A group the list dropped becomes the next new group only when no one else holds it.
TEST_F(GemGroups, a_dropped_group_is_reused_for_a_new_one_only_when_no_one_else_holds_it) {
  Board({"....",
         "....",
         "2222",
         "1111"});
  gems->UpdateGemGroupList(removed, altered);
  ASSERT_EQ(gems->GemGroups.Count(), 2u);
  const GemGroup* reds = gems->GemGroups.entries()[0].second.get();
  const auto held = gems->GemGroups.entries()[1].second;  // the blues, kept by this test
  const std::string heldId = held->Id;
  const auto heldItems = held->Items;
  Remove(gems->GemGroups.entries()[0].second->Items.front());
  Remove(held->Items.front());
  gems->UpdateGemGroupList(removed, altered);
  ASSERT_EQ(gems->GemGroups.Count(), 2u);  // both found again from their other three gems
  // Three new gems make a new group: it is the dropped reds' object; the blues' stays theirs.
  std::vector<std::shared_ptr<Entity>> greens;
  for (int x = 1; x < 4; ++x) greens.push_back(Gem(x, 2, static_cast<EntityColor>(3)));
  gems->UpdateGemGroupList(removed, altered);
  ASSERT_EQ(gems->GemGroups.Count(), 3u);
  const auto& made = gems->GemGroups.entries()[2].second;
  EXPECT_EQ(made.get(), reds);
  EXPECT_EQ(made->Items.size(), 3u);
  EXPECT_EQ(made->Id, GemGroup::BuildId(greens));
  EXPECT_EQ(gems->GemGroups.entries()[2].first, made->Id);
  EXPECT_NE(gems->GemGroups.Find(made->Id), nullptr);
  for (const auto& e : greens) EXPECT_TRUE(e->IsGroupItem);
  EXPECT_EQ(held->Id, heldId);
  EXPECT_EQ(held->Items, heldItems);
}

}  // namespace
