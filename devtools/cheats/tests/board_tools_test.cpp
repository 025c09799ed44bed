// The in-round developer tools on a headless round board with the boosts: the robot
// player and the stress features subscribed through the developer dispatcher, the debug
// overlay and the cheating panel placed beside the board.
#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/cheats/cheating_panel.h"
#include "devtools/cheats/debug_entity_id.h"
#include "devtools/cheats/debug_ui.h"
#include "devtools/cheats/developer_events.h"
#include "devtools/cheats/simple_quillowmere_agent.h"
#include "devtools/cheats/stress_features.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log_capture.h"
#include "round/specials/binding/bind_specials_features.h"
#include "round/specials/boosts/tests/specials_board.h"

// Subscribed after the robot: what it put in the touch list this frame, and every settle.
class TouchRecorder : public Feature {
 public:
  struct Tap {
    float time;
    engine::Vector2 position;
  };
  std::vector<Tap> taps;
  std::vector<float> settles;
  void OnEntitiesSettled() { settles.push_back(Engine::time); }
  void OnPreGameUpdate() {
    for (const auto& touch : TouchInput::touches) taps.push_back({Engine::time, touch.position});
  }
};
GAME_TYPE_NAME(TouchRecorder, "TouchRecorder")

// The developer dispatcher, noting the events the tools raise before it passes them on.
class RecordingEvents : public DeveloperEvents {
 public:
  std::vector<std::pair<DiamondTypes, IntVector2>> diamonds;
  std::vector<std::pair<std::shared_ptr<Boost>, std::shared_ptr<GemGroup>>> spawned;
  struct Processed {
    std::shared_ptr<Entity> item;
    std::shared_ptr<GemGroup> group;
    std::size_t additional;
  };
  std::vector<Processed> processed;
  bool SpawnDiamond(DiamondTypes type, IntVector2 position) override {
    diamonds.emplace_back(type, position);
    return DeveloperEvents::SpawnDiamond(type, position);
  }
  void BoostSpawned(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) override {
    spawned.emplace_back(boost, group);
  }
  void ProcessValidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                            const EntitySet& additionalGems) override {
    processed.push_back({item, group, additionalGems.Count()});
  }
};
GAME_TYPE_NAME(RecordingEvents, "RecordingEvents")

namespace {

const std::vector<std::string> kBoard = {"1122334", "1122334", "5544332", "5544332", "1133225", "4455221", "4455221"};

class BoardTools : public SpecialsBoard {
 protected:
  void SetUp() override {
    SpecialsBoard::SetUp();
    BindBoostKinds();
    BindDeveloperEvents();
  }
};

TEST_F(BoardTools, TheRobotTapsBetweenItsCornersEveryThirdOfASecondWhileTheRoundPlays) {
  // Subscribed before the level starts, as a developer dispatcher is set up.
  auto agent = GetDeveloperEvents()->Subscribe<SimpleQuillowmereAgent>();
  auto recorder = GetDeveloperEvents()->Subscribe<TouchRecorder>();
  Start(kBoard);
  ASSERT_TRUE(agent);
  Seconds(3.f);
  ASSERT_TRUE(agent->IsRunning());
  ASSERT_FALSE(recorder->settles.empty());
  ASSERT_GE(recorder->taps.size(), 5u);

  const engine::Vector2 lowerLeft = TouchAt(0, 0).position, upperRight = TouchAt(6, 6).position;
  EXPECT_FLOAT_EQ(agent->MovingAreaStart().x, lowerLeft.x);
  EXPECT_FLOAT_EQ(agent->MovingAreaEnd().y, upperRight.y);
  for (const auto& tap : recorder->taps) {
    EXPECT_GE(tap.position.x, std::min(lowerLeft.x, upperRight.x));
    EXPECT_LE(tap.position.x, std::max(lowerLeft.x, upperRight.x));
    EXPECT_GE(tap.position.y, std::min(lowerLeft.y, upperRight.y));
    EXPECT_LE(tap.position.y, std::max(lowerLeft.y, upperRight.y));
  }
  // Each tap comes 0.3 s (to the frame) after the last tap or settle before it, which
  // starts the wait again.
  for (std::size_t i = 0; i < recorder->taps.size(); ++i) {
    float since = i ? recorder->taps[i - 1].time : 0.f;
    for (float settle : recorder->settles)
      if (settle < recorder->taps[i].time) since = std::max(since, settle);
    const float gap = recorder->taps[i].time - since;
    EXPECT_GE(gap, SimpleQuillowmereAgent::DelayTillNextAction) << i;
    EXPECT_LE(gap, SimpleQuillowmereAgent::DelayTillNextAction + 2 * kFrame) << i;
  }

  // A round that does not play (paused, or over) gets no taps while its board time runs on.
  Injector::Get<Round>()->playing = false;
  const std::size_t before = recorder->taps.size();
  Seconds(1.5f);
  EXPECT_EQ(recorder->taps.size(), before);
  Injector::Get<Round>()->playing = true;
  Seconds(1.f);
  EXPECT_GT(recorder->taps.size(), before);
}

TEST_F(BoardTools, ARobotWithoutAGemInACornerNeverStarts) {
  auto agent = GetDeveloperEvents()->Subscribe<SimpleQuillowmereAgent>();
  Start(kBoard);
  Seconds(0.5f);
  ASSERT_TRUE(agent->IsRunning());
  const std::pair<IntVector2, const char*> corners[] = {{{0, 0}, SimpleQuillowmereAgent::LowerLeftMissing},
                                                        {{6, 6}, SimpleQuillowmereAgent::UpperRightMissing}};
  for (const auto& [corner, error] : corners) {
    engine::LogCapture log;
    auto fresh = std::make_shared<SimpleQuillowmereAgent>();
    Injector::Inject(fresh);
    const auto kept = grid->GetItem(corner);
    grid->SetItem(corner, nullptr);
    fresh->OnEntitiesSettled();
    grid->SetItem(corner, kept);
    EXPECT_FALSE(fresh->IsRunning());
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{error});
  }
}

TEST_F(BoardTools, TheStressFeaturesKeepTheBoardBusyFromTheFirstSettle) {
  auto flying = GetDeveloperEvents()->Subscribe<EndlessFlyingGems>();
  auto dissolver = GetDeveloperEvents()->Subscribe<EndlessRowDissolver>();
  Start(kBoard);
  EXPECT_TRUE(flying->HasStarted() && dissolver->HasStarted());
  EXPECT_TRUE(dissolver->Running());
  // Row 0 is hit at once and again 0.4 s later: its gems keep being replaced.
  auto idsOfRowZero = [this] {
    std::vector<int> ids;
    for (int x = 0; x < grid->size.x; ++x) ids.push_back(grid->GetItem(x, 0) ? grid->GetItem(x, 0)->id : -1);
    return ids;
  };
  Seconds(0.2f);
  const auto first = idsOfRowZero();
  Seconds(1.0f);
  EXPECT_NE(idsOfRowZero(), first);
  // Gems fly: two-second moves keep starting.
  int moving = 0;
  for (int i = 0; i < 64; ++i) {
    Frame();
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->move.active && e->move.duration == EndlessFlyingGems::FlightDuration) ++moving;
  }
  EXPECT_GT(moving, 0);
  // Stop ends the dissolver at its next step.
  dissolver->SetStop(true);
  Seconds(0.5f);
  EXPECT_FALSE(dissolver->Running());
}

TEST_F(BoardTools, ADissolverStoppedBeforeTheFirstSettleStartsAndEndsAtOnce) {
  auto dissolver = GetDeveloperEvents()->Subscribe<EndlessRowDissolver>();
  dissolver->SetStop(true);
  Start(kBoard);
  Frames(2);
  EXPECT_TRUE(dissolver->HasStarted());
  EXPECT_FALSE(dissolver->Running());
}

TEST_F(BoardTools, TheOverlayListsTheSpawnedBoostsAndTheGroupsAsTheyChange) {
  autoSpawn = false;
  Start(kBoard);
  auto overlay = engine::GameObject::Create("DebugUI");
  auto boostLabel = engine::GameObject::Create("Boosts")->AddComponent<engine::Label>();
  auto groupLabel = engine::GameObject::Create("Groups")->AddComponent<engine::Label>();
  DebugUI proto;
  proto._spawnedBoostList = boostLabel;
  proto._gemGroupList = groupLabel;
  auto ui = overlay->AddComponent<DebugUI>(proto);
  auto panel = overlay->AddComponent<CheatingPanel>();
  Frames(2);
  EXPECT_EQ(boostLabel->text, "");
  auto groups = Injector::Get<GemSystem>();
  groups->GetOrCreateGemGroups(nullptr, nullptr);
  Frame();
  std::string expected;
  for (const auto& [key, group] : groups->GemGroups.entries()) expected += "[" + key + "]: <b>\"" + group->Id + "\"</b>\n";
  ASSERT_FALSE(groups->GemGroups.Empty());
  EXPECT_EQ(ui->GemGroupsText(), expected);
  EXPECT_EQ(groupLabel->text, expected);

  // The panel's boost goes on the last group without one; the overlay lists it next frame.
  const std::string last = groups->GemGroups.entries().back().first;
  panel->SpawnBoost(Injector::Get<MysticBombBoost>());
  Frame();
  EXPECT_EQ(boostLabel->text, "[" + last + "]: " + BoostType::MysticBomb().ToString() + "\n");
  // The overlay's "time bonus" action spawns a colour splash on the last group left without a boost.
  ui->SpawnTimeBonusBoost();
  Frame();
  ASSERT_EQ(boostSystem().SpawnedBoosts.Count(), 2u);
  EXPECT_EQ(boostSystem().SpawnedBoosts.entries().back().second->Type, BoostType::ColorSplash());
  EXPECT_NE(boostSystem().SpawnedBoosts.entries().back().first, last);

  // The stand-alone test group: four purple gems with sprite 5, none in the pool.
  ASSERT_EQ(ui->BoostGemGroup()->Size(), DebugUI::TestGroupSize);
  EXPECT_EQ(ui->BoostEntity(), ui->BoostGemGroup()->Items.front());
  for (const auto& gem : ui->BoostGemGroup()->Items) {
    EXPECT_EQ(gem->color, EntityColor::Purple);
    EXPECT_EQ(gem->spriteIndex, 5);
    const auto& pool = Injector::Get<Pool>()->entities;
    EXPECT_EQ(std::find(pool.begin(), pool.end(), gem), pool.end());
  }
  // More time: ten seconds on the round's clock.
  Seconds(12.f);
  const float left = clock().Time().CountdownAndBonusTimePrecise();
  ui->IncreaseTime();
  EXPECT_FLOAT_EQ(clock().Time().CountdownAndBonusTimePrecise(), left + 10);
}

TEST_F(BoardTools, TheToolsRaiseTheirEventsOnTheDispatcher) {
  Injector::Bind<Events, RecordingEvents>();
  autoSpawn = false;
  Start(kBoard);
  auto& recorded = static_cast<RecordingEvents&>(*Injector::Get<Events>());
  auto overlay = engine::GameObject::Create("Tools");
  auto ui = overlay->AddComponent<DebugUI>();
  auto panel = overlay->AddComponent<CheatingPanel>();
  Frame();
  // Diamonds at random cells below the hidden row, of the asked kind.
  for (int i = 0; i < 60; ++i) panel->SpawnDiamond(DiamondTypes::PlasmaDiamond);
  ASSERT_EQ(recorded.diamonds.size(), 60u);
  for (const auto& [type, cell] : recorded.diamonds) {
    EXPECT_EQ(type, DiamondTypes::PlasmaDiamond);
    EXPECT_TRUE(cell.x >= 0 && cell.x < grid->size.x && cell.y >= 0 && cell.y <= grid->size.y - 2) << cell.x << "," << cell.y;
  }
  // The overlay's boost event goes out with a time bonus and its own test group; its
  // removal with the group's first gem and no further gems.
  ui->SpawnBoost();
  ASSERT_EQ(recorded.spawned.size(), 1u);
  EXPECT_EQ(recorded.spawned[0].first->Type(), BoostType::TimeBonus());
  EXPECT_EQ(recorded.spawned[0].second, ui->BoostGemGroup());
  ui->RemoveBoost();
  ASSERT_EQ(recorded.processed.size(), 1u);
  EXPECT_EQ(recorded.processed[0].item, ui->BoostEntity());
  EXPECT_EQ(recorded.processed[0].group, ui->BoostGemGroup());
  EXPECT_EQ(recorded.processed[0].additional, 0u);
  // With a boost on every group, the panel places none.
  auto groups = Injector::Get<GemSystem>();
  groups->GetOrCreateGemGroups(nullptr, nullptr);
  for (const auto& [key, group] : groups->GemGroups.entries()) handler().SpawnBoost(Injector::Get<MysticBombBoost>(), group);
  const std::size_t placed = boostSystem().SpawnedBoosts.Count();
  panel->SpawnBoost(Injector::Get<ColorSplashBoost>());
  ui->SpawnTimeBonusBoost();
  EXPECT_EQ(boostSystem().SpawnedBoosts.Count(), placed);
}

TEST(DebugEntityIdTest, AnIdLabelNeedsItsTextAndItsViewAndShowsTheId) {
  engine::TestWorld world;
  engine::LogCapture log;
  // The failure of a node's set-up reaches the log as an argument error.
  engine::GameObject::Create("NoText")->AddComponent<DebugEntityId>();
  auto labelled = engine::GameObject::Create("NoView");
  labelled->AddComponent<engine::Label>();
  labelled->AddComponent<DebugEntityId>();
  std::string errors;
  for (const auto& e : log.Entries()) errors += e.message + "\n";
  EXPECT_NE(errors.find(DebugEntityId::NoText), std::string::npos) << errors;
  EXPECT_NE(errors.find(DebugEntityId::NoEntityView), std::string::npos) << errors;
  EXPECT_NE(errors.find("Argument"), std::string::npos) << errors;

  auto node = engine::GameObject::Create("Id");
  auto label = node->AddComponent<engine::Label>();
  auto view = engine::GameObject::Create("Gem")->AddComponent<EntityView>();
  view->entity = std::make_shared<Entity>();
  view->entity->id = 42;
  DebugEntityId proto;
  proto._entityView = view;
  node->AddComponent<DebugEntityId>(proto);
  world.Step();
  EXPECT_EQ(label->text, "42");
}

}  // namespace
