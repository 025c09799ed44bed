// Seeded 60-second rounds of the developer set-ups for the special pieces, loaded through
// the round loader and played by a scripted player, then replayed from the recorded taps.
// Developer builds only (tools/test.sh runs them in its developer build).
#if GAME_DEVELOPER_TOOLS
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/random.h"
#include "engine/sound_synth/generated_sounds.h"
#include "engine/runtime/log_capture.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/diamond_features.h"
#include "round/config/level_config_model.h"
#include "round/config/specials_round_setups.h"
#include "round/gems/gem_system.h"
#include "round/gems/tapper_gem_group_handler_feature.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/score/score_system.h"
#include "round/specials/boosts/boost_system.h"
#include "round/specials/lucky/special_boosts_run_state.h"
#include "shell/audio/audio_manager.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

constexpr int kTapEveryFrames = 12;

struct Tap {
  int frame;  // the play frame it falls in
  IntVector2 cell;
};

struct Played {
  std::vector<std::string> board;  // visible rows, top first, when the time ran out
  int score = -1;                  // the score handed over
  std::set<std::string> boostsTapped;
  std::set<std::string> diamondsTapped;
  std::shared_ptr<IngameStatisticsModel> statistics;
  std::vector<std::string> errors;
  LayoutSize layout = LayoutSize::Custom;
};

std::vector<std::string> Rows(const Grid& grid) {
  std::vector<std::string> rows;
  for (int y = grid.size.y - 2; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < grid.size.x; ++x) {
      const auto& e = grid.GetItem(x, y);
      row += !e ? '.' : e->type == "Gem" ? static_cast<char>('0' + static_cast<int>(e->color)) : e->type[0];
    }
    rows.push_back(row);
  }
  return rows;
}

bool Tappable(const std::shared_ptr<Entity>& e) { return e && e->interactable && !e->move.active; }

// The scripted player's pick: a diamond that takes taps, else a gem of a boosted group,
// else the first valid group.
std::shared_ptr<Entity> Pick(const Grid& grid, GemSystem& gems, BoostSystem& boosts, Played& played) {
  for (int y = 0; y < grid.size.y - 1; ++y)
    for (int x = 0; x < grid.size.x; ++x) {
      const auto& e = grid.GetItem(x, y);
      if (SpawnDiamondsSystem::IsDiamondEntity(e) && Tappable(e)) {
        played.diamondsTapped.insert(e->type);
        return e;
      }
    }
  for (const auto& [id, spawned] : boosts.SpawnedBoosts.entries()) {
    const auto group = gems.GemGroups.Find(id);
    if (!group || !spawned->Boost || (*group)->Items.empty() || !Tappable((*group)->Items.front())) continue;
    played.boostsTapped.insert(spawned->Boost->Type().ToString());
    return (*group)->Items.front();
  }
  if (!gems.GemGroups.Empty()) {
    const auto& item = gems.GemGroups.entries().front().second->Items.front();
    if (Tappable(item)) return item;
  }
  return nullptr;
}

// Plays the round; with record set the scripted player taps and its taps are kept,
// otherwise the taps are replayed.
Played Play(const SeededRoundSetup& round, std::vector<Tap>& taps, bool record) {
  SpecialBoostsRunState::ResetForTests();
  RoundFixture fixture;
  // The board's layout follows the kept screen format.
  const bool landscape = round.setup.GeneralSetup.LayoutSize == LayoutSize::NineByTen;
  ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(
      landscape ? ScreenFormatDetectionHelper::ScreenFormat::Landscape : ScreenFormatDetectionHelper::ScreenFormat::Portrait));
  // The game's sounds, as the application holds them.
  engine::GeneratedSounds::AddAll(engine::AudioEngine::Current().clips());
  auto holder = engine::GameObject::Create("Audio");
  engine::Object::DontDestroyOnLoad(holder.Get());
  auto audio = holder->AddComponent<AudioManager>();
  audio->_audioSource = holder->AddComponent<engine::AudioSource>();
  audio->LoadGeneratedClips();
  fixture.fx->context.Injector.Inject(*audio);
  engine::Random::Shared().InitState(round.seed);
  Played played;
  LevelConfigModel developerFilling;
  developerFilling.ConfigureWithGameConfigurationProvider(round.setup);
  auto load = fixture.Load(developerFilling.MetagameConfiguration);
  auto& world = fixture.fx->world;
  if (!world.StepUntil([&] { return load->IsDone(); }, 600)) return played;
  auto flow = fixture.Flow();
  if (!flow || !world.StepUntil([&] { return flow->IsPlaying(); }, 600)) return played;
  auto grid = Injector::Get<Grid>();
  auto gems = Injector::Get<GemSystem>();
  auto boosts = Injector::Get<BoostSystem>();
  auto& tapper = static_cast<TapperGemGroupHandlerFeature&>(*Injector::Get<TapperGemGroupHandler>());
  std::size_t next = 0;
  for (int frame = 0; !flow->GameHasFinished() && frame < 60 * 90; ++frame) {
    if (record && frame % kTapEveryFrames == 0) {
      if (const auto item = Pick(*grid, *gems, *boosts, played)) {
        taps.push_back({frame, item->gridPosition()});
        tapper.Tap(item);
      }
    }
    for (; !record && next < taps.size() && taps[next].frame == frame; ++next)
      if (const auto& item = grid->GetItem(taps[next].cell)) tapper.Tap(item);
    world.Step();
  }
  played.board = Rows(*grid);
  played.layout = Injector::Get<LevelConfigModel>()->Layout;
  world.StepUntil([&] { return !fixture.settlement->finishes.empty(); }, 60 * 30);
  if (!fixture.settlement->finishes.empty()) {
    played.statistics = fixture.settlement->finishes.front().second;
    played.score = played.statistics ? played.statistics->Score : -1;
  }
  for (const auto& entry : world.log().Entries())
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception ||
        entry.type == engine::LogType::Assert)
      played.errors.push_back(entry.message);
  return played;
}

// Together the rounds bring every boost variant and every diamond kind onto the board and
// into use; each round plays to its hand-over without an error and its recorded taps
// replay to the same board and score.
TEST(SeededSpecialsRounds, cover_every_boost_and_diamond_kind_without_errors_and_replay_exactly) {
  std::set<std::string> boosts, diamonds;
  for (const SeededRoundSetup& round : SpecialsRoundSetups::All()) {
    SCOPED_TRACE(round.name);
    std::vector<Tap> taps;
    const Played first = Play(round, taps, true);
    ASSERT_TRUE(first.statistics) << "the round reached its hand-over";
    EXPECT_EQ(first.layout, round.setup.GeneralSetup.LayoutSize);
    EXPECT_EQ(first.errors, std::vector<std::string>{});
    EXPECT_GT(first.score, 0);
    boosts.insert(first.boostsTapped.begin(), first.boostsTapped.end());
    diamonds.insert(first.diamondsTapped.begin(), first.diamondsTapped.end());
    // What was tapped was used: the statistics count each base kind and each diamond kind
    // (the triple fire diamond among the magic ones).
    const IngameStatisticsModel& s = *first.statistics;
    EXPECT_EQ(first.diamondsTapped.count("GoldDiamond") > 0, s.GoldDamondsDissolved > 0);
    EXPECT_EQ(first.diamondsTapped.count("LaserDiamond") > 0, s.LaserDiamondsDissolved > 0);
    EXPECT_EQ(first.diamondsTapped.count("LoveBurstDiamond") > 0, s.LoveBurstDiamondsDissolved > 0);
    EXPECT_EQ(first.diamondsTapped.count("PlasmaDiamond") > 0, s.PlasmaDiamondsDissolved > 0);
    EXPECT_EQ(first.diamondsTapped.count("MagicDiamond") + first.diamondsTapped.count("TripleFireDiamond") > 0,
              s.MagicDiamondsDissolved > 0);
    EXPECT_GT(s.LuckyGemsDissolved, 0);

    const Played replay = Play(round, taps, false);
    EXPECT_EQ(replay.board, first.board);
    EXPECT_EQ(replay.score, first.score);
    EXPECT_EQ(replay.errors, std::vector<std::string>{});
  }
  std::set<std::string> allBoosts;
  for (const BoostType& b : {BoostType::MysticBomb(), BoostType::TimeBonus(), BoostType::ColorSplash(),
                             BoostType::MightySplash(), BoostType::BlackHole(), BoostType::BlackHoleBinary(),
                             BoostType::BlackHoleSuperNova(), BoostType::SuperCube(), BoostType::SuperCubeFlower(),
                             BoostType::Lucky()})
    allBoosts.insert(b.ToString());
  EXPECT_EQ(boosts, allBoosts);
  EXPECT_EQ(diamonds, (std::set<std::string>{"GoldDiamond", "LaserDiamond", "LoveBurstDiamond", "MagicDiamond",
                                             "PlasmaDiamond", "TripleFireDiamond"}));
}

}  // namespace
#endif
