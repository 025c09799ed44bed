// A whole round with boosts and the magic diamond, loaded as the game loads it and played
// by taps through the screen: the board clock records it, and the recording played back in
// a fresh round ends on the same board, score and counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/find_objects.h"
#include "engine/input/input_injector.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/random.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/gems/gem_system.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/score/score_system.h"
#include "round/specials/boosts/boost_system.h"
#include "puzzle_engine/events/diamond_features.h"
#include "puzzle_engine/board/entity_pool.h"
#include "round/statistics/ingame_statistics_tracker_feature.h"

namespace {

// What a round ended on.
struct Outcome {
  std::vector<std::string> board;  // rows from the top: a gem's colour digit, "D" a diamond, "." empty
  int score = 0;
  int boostsUsed = 0;
  int diamondsDissolved = 0;
  int gemsRemoved = 0;
  int taps = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  out << "score " << o.score << ", boosts " << o.boostsUsed << ", diamonds " << o.diamondsDissolved << ", gems "
      << o.gemsRemoved << ", taps " << o.taps << ", board";
  for (const auto& row : o.board) out << ' ' << row;
  return out;
}

std::shared_ptr<GameConfigurationModel> WithBoostsAndTheDiamond() {
  return std::make_shared<GameConfigurationModel>(
      GameMode::Normal,
      std::make_shared<std::vector<BoostType>>(
          std::vector<BoostType>{BoostType::MysticBomb(), BoostType::TimeBonus(), BoostType::ColorSplash()}),
      IngameDiamondTypes::MagicDiamond, true, false);
}

engine::Vector2 ScreenOf(IntVector2 cell) {
  auto board = engine::FindObjectOfType<BoardView>();
  const engine::Vector3 world =
      board->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
  return board->boardCamera->WorldToScreenPoint(world).xy();
}

// The player's choice: a boosted group's gem, else a diamond, else the first valid group.
std::optional<IntVector2> NextTap() {
  auto boosts = Injector::Get<BoostSystem>();
  auto gems = Injector::Get<GemSystem>();
  for (const auto& [id, item] : boosts->SpawnedBoosts)
    if (const auto* group = gems->GemGroups.Find(id); group && *group && !(*group)->Items.empty())
      return (*group)->Items.front()->gridPosition();
  for (const auto& e : Injector::Get<Pool>()->entities)
    if (SpawnDiamondsSystem::IsDiamondEntity(e) && !e->move.active) return e->gridPosition();
  if (!gems->GemGroups.Empty()) return gems->GemGroups.entries().front().second->Items.front()->gridPosition();
  return std::nullopt;
}

Outcome Ending(int taps) {
  Outcome out;
  auto grid = Injector::Get<Grid>();
  for (int y = grid->size.y - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < grid->size.x; ++x) {
      const auto& e = grid->GetItem(x, y);
      row += !e ? '.' : SpawnDiamondsSystem::IsDiamondEntity(e) ? 'D' : static_cast<char>('0' + static_cast<int>(e->color));
    }
    out.board.push_back(row);
  }
  out.score = Injector::Get<ScoreSystem>()->Score();
  const auto& model = *static_cast<IngameStatisticsTrackerFeature&>(*Injector::Get<IngameStatisticsTracker>()).Model();
  out.boostsUsed = model.BombsDissolved + model.TimeDissolved + model.ColorsDissolved;
  out.diamondsDissolved = model.GetDissolvedDiamonds();
  out.gemsRemoved = model.TotalGemsRemoved();
  out.taps = taps;
  return out;
}

// Plays the round to its time-up: recording with scripted taps every 0.4 s when no file is
// given (the recording's bytes are handed back), else playing the file back untouched.
Outcome PlayRound(const std::string& playback, std::vector<std::uint8_t>* recording) {
  engine::Random::Shared().InitState(23);
  RoundFixture round;
  // A set wall clock goes on with the stepped frames: the recording spans the round's minute.
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1'700'000'000)));
  if (!playback.empty()) {
    EnginePrefs prefs;
    prefs.recordMode = false;
    prefs.playbackPath = playback;
    InputModules::RegisterEngineBlueprint(prefs);
  }
  engine::InputInjector input{round.fx->world.stepper()};
  auto load = round.Load(WithBoostsAndTheDiamond());
  EXPECT_TRUE(round.fx->world.StepUntil([&] { return load->IsDone() && round.Flow() && round.Flow()->IsPlaying(); }, 1200));
  auto flow = round.Flow();
  if (!flow) return {};
  int taps = 0;
  bool down = false;
  // Frame by frame, so that both runs stop in the frame the time is up.
  for (int frame = 0; frame < 60 * 90 && !flow->GameHasFinished(); ++frame) {
    if (down) {
      input.source().EndTouch(0);
      down = false;
    } else if (playback.empty() && frame % 24 == 0) {
      if (const auto cell = NextTap()) {
        input.source().BeginTouch(0, ScreenOf(*cell));
        down = true;
        ++taps;
      }
    }
    round.fx->world.Step();
  }
  EXPECT_TRUE(flow->GameHasFinished());
  Outcome out = Ending(taps);
  if (recording) {
    Engine::instance->SaveStream();
    for (const auto& entry : std::filesystem::directory_iterator(engine::DataFolders::PersistentDataPath()))
      if (entry.path().extension() == ".eventstream") *recording = engine::ReadAllBytes(entry.path().string());
  }
  engine::Clock::UseSystemClock();
  return out;
}

TEST(RecordedRoundTest, ARoundWithBoostsAndTheDiamondReplaysToTheSameBoardAndScore) {
  std::vector<std::uint8_t> bytes;
  const Outcome recorded = PlayRound("", &bytes);
  ASSERT_FALSE(bytes.empty());
  // The round did what this test is about: boosts were used and a diamond went off.
  EXPECT_GT(recorded.boostsUsed, 0);
  EXPECT_GT(recorded.diamondsDissolved, 0);
  EXPECT_GT(recorded.score, 0);

  engine::TempDataRoot keep;
  const std::string file = keep.Path() + "/round.eventstream";
  engine::WriteAllBytes(file, bytes);
  Outcome replayed = PlayRound(file, nullptr);
  replayed.taps = recorded.taps;  // the playback's taps come from the file
  EXPECT_EQ(replayed, recorded);
  for (std::size_t y = 0; y < recorded.board.size() && y < replayed.board.size(); ++y)
    EXPECT_EQ(replayed.board[y], recorded.board[y]) << "row " << y;
  EXPECT_EQ(replayed.score, recorded.score);
}

}  // namespace
