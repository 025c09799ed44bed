// Feeds arbitrary level text and level JSON to the level builder the way a round loads
// a level: entities, hidden spawners, spawner assignment, colour assignment and views
// (headless). The first byte picks the form: even for cell text ("<width> <height>"
// on the first line, then the field, item and cover rows, top row first), odd for a
// level's JSON. Loading must end normally or in one of the engine's own errors (a bad
// size, an unknown spawning set), never in a crash, a hang or an oversized allocation.
// A level's JSON may carry any "SpawnDiamondConfiguration" text, which reads as the
// meter's configuration or, unreadable, as the default.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/json_serialization.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"

namespace {

using engine::RunToEnd;

std::shared_ptr<Level> LevelFromText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  auto level = std::make_shared<Level>();
  if (!std::getline(in, line)) return level;
  std::istringstream size(line);
  size >> level->width >> level->height;
  std::vector<std::string> rows;
  while (std::getline(in, line)) rows.push_back(line);
  // Three layers of `height` rows each; a short tail leaves the last layers short.
  const std::size_t h = level->height > 0 && level->height <= 64 ? static_cast<std::size_t>(level->height) : 1;
  std::optional<std::vector<std::string>>* layers[] = {&level->fields, &level->items, &level->covers};
  for (std::size_t l = 0; l < 3 && l * h < rows.size(); ++l)
    *layers[l] = std::vector<std::string>(rows.begin() + static_cast<std::ptrdiff_t>(l * h),
                                          rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), (l + 1) * h)));
  return level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStream::Instance().SetConsoleEnabled(false), true);
  static const std::shared_ptr<InitLevel> init = [] {
    BindBoardFeatures();
    Injector::Bind<ViewFactory, HeadlessViewFactory>();
    return Injector::Get<InitLevel>();
  }();
  (void)quiet;
  if (size == 0) return 0;

  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::shared_ptr<Level> level;
  if (data[0] % 2 == 0)
    level = LevelFromText(text);
  else
    level = JsonSerialization::FromJson<Level>(std::string_view(text));
  if (!level) return 0;
  // The diamond meter's configuration text never fails: unreadable text plays the default.
  const SpawnDiamondConfig meter = level->DiamondConfig();
  (void)meter.ValueToPercentage(50.f);
  try {
    RunToEnd(init->Initialize(level));
  } catch (const engine::ArgumentException&) {      // a size outside 1 … 16
  } catch (const engine::IndexOutOfRangeException&) {  // a spawner id without its spawning set
  } catch (const engine::FormatException&) {          // a spawning entry whose configuration is no number
  } catch (const engine::OverflowException&) {
  } catch (const engine::InvalidOperationException&) {  // "No entry found in spawning set."
  }
  return 0;
}
