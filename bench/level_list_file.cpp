// The level list file with 200 levels of 9 x 10 cells (three layers, two objectives, a
// spawning set of five entries, tutorial text): written to disk as Save writes it (the
// record form, pretty-printed, replaced crash-safely) and read back as Load From reads
// it (text, then every level). Goal: under 50 ms for each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/editor/level_editor_levels.h"
#include "puzzle_engine/editor/level_list_helper.h"

namespace {

// Builds the same list on each call: every value comes from the loop counters, with no random
// source, so the write and the read benchmark work on identical levels.
std::shared_ptr<LevelList> ListOf200() {
  auto list = std::make_shared<LevelList>();
  list->formatVersion = LevelList::FORMAT_VERSION;
  for (int i = 0; i < 200; ++i) {
    auto level = std::make_shared<Level>();
    level->id = "Level " + std::to_string(i + 1);
    // Levels at i = 0, 7, ... 196 are inactive, 29 of the 200, so the file holds both kinds.
    level->active = i % 7 != 0;
    level->moves = 20 + i % 15;
    level->width = 9;
    level->height = 10;
    std::vector<std::string> fields, items, covers;
    for (int y = 0; y < 10; ++y) {
      std::string f, it, c;
      for (int x = 0; x < 9; ++x) {
        const char* sep = x ? "|" : "";
        // Every cell is four characters wide, padding included, and the bar goes only before x >
        // 0, so a row is 9 * 4 + 8 = 44 characters.
        f += std::string(sep) + (y == 0 ? "s0:d" : "  b ");
        // The top row has blank items. Below it the number steps by one per cell and wraps after
        // 5, so side by side or stacked cells never match: level i = 0 starts row y = 1 with o2,
        // o3, o4, o5, o1.
        it += std::string(sep) + (y == 0 ? "    " : " o" + std::to_string(1 + (x + y + i) % 5) + " ");
        c += std::string(sep) + ((x + y) % 4 == 0 ? "  i " : "    ");
      }
      fields.push_back(f);
      items.push_back(it);
      covers.push_back(c);
    }
    level->fields = fields;
    level->items = items;
    level->covers = covers;
    for (int o = 0; o < 2; ++o) {
      auto objective = std::make_shared<Objective>();
      objective->type = o ? "Ice" : "Gem";
      objective->targetAmount = 10 + o;
      objective->color = o ? EntityColor::None : EntityColor::Red;
      level->objectives.push_back(objective);
    }
    auto set = std::make_shared<SpawningSet>();
    for (int c = 1; c <= 5; ++c) {
      SpawningSet::Entry entry;
      entry.definition = "o";
      entry.configuration = std::to_string(c);
      entry.weight = 10;
      set->entries.push_back(entry);
    }
    level->spawningSets.push_back(set);
    level->tutorialSteps = {TutorialStep{"Match three gems of a colour."}};
    list->levels.push_back(level);
  }
  return list;
}

void BM_WriteLevelList(benchmark::State& state) {
  engine::TempDataRoot root;
  const auto list = ListOf200();
  const std::string path = root.Path() + "/Config/levels.json";
  // The list is built before the loop, so only saving is timed; each pass writes to the same path.
  for (auto _ : state) LevelEditorLevels::SaveLevelListAt(*list, path);
  // Serialised once more after the loop, which keeps sizing the text out of the timing.
  state.counters["bytes"] = static_cast<double>(LevelListHelper::Serialize(*list).size());
}
BENCHMARK(BM_WriteLevelList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadLevelList(benchmark::State& state) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/Config/levels.json";
  // Written once, untimed, so the loop measures reading alone.
  LevelEditorLevels::SaveLevelListAt(*ListOf200(), path);
  std::size_t levels = 0;
  for (auto _ : state) {
    auto read = LevelListHelper::OpenFromFile(path, false);
    levels = read.size();
    benchmark::DoNotOptimize(read);
  }
  // Checks the last read, and expects the inactive levels to be counted too.
  if (levels != 200) state.SkipWithError("the list did not read back whole");
}
BENCHMARK(BM_ReadLevelList)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
