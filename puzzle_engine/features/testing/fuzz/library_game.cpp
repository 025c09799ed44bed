// A library game wiring every feature, fed a level and a touch script: the board may
// report its own errors, never crash or hang.
//
// Input: item rows, one a line (top first, cells split by "|"), up to an empty line; a line
// starting "f:" is a field row instead ("x" holes, "b2" floors, "s0:l" spawners, "r0:d"
// receivers, "P1" portals), "c:" a cover row, "~areas" asks for several trickling areas,
// "~swipe" for the swipe mode, "~fluid" for the fluid variant (paths from spawners to
// receivers), "~obstacles" for the game with every obstacle and drop item (its pieces are
// "o" gems) and "~gems" for the gems variant ("b" is a bomb gem there, a radius bomb
// otherwise). Then the touch script,
// four bytes a frame: phase, touch id, x and y in sixteenths of a cell (signed); a touch
// of id 2 also asks for the direction of the swipe from the last touch and confirms it,
// as an input rule of a game with directions would. The board plays 300 frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/features/testing/every_feature_game.h"
#include "puzzle_engine/features/testing/library_board.h"

namespace {

constexpr int kFrames = 300;

struct Script {
  std::vector<std::string> rows;
  std::vector<std::string> fields;
  std::vector<std::string> covers;
  bool multipleAreas = false;
  bool obstacles = false;
  bool swipeMode = false;
  bool fluid = false;
  bool gems = false;
  std::vector<TouchItem> touches;  // one a frame, in board points until placed
  std::vector<engine::Vector2> points;
};

void AddLine(Script& script, const std::string& line) {
  if (line == "~areas") {
    script.multipleAreas = true;
  } else if (line == "~swipe") {
    script.swipeMode = true;
  } else if (line == "~fluid") {
    script.fluid = true;
  } else if (line == "~obstacles") {
    script.obstacles = true;
  } else if (line.rfind("c:", 0) == 0) {
    if (script.covers.size() < 20) script.covers.push_back(line.substr(2));
  } else if (line == "~gems") {
    script.gems = true;
  } else if (line.rfind("f:", 0) == 0) {
    if (script.fields.size() < 20) script.fields.push_back(line.substr(2));
  } else if (script.rows.size() < 20) {
    script.rows.push_back(line);
  }
}

Script Parse(const std::uint8_t* data, std::size_t size) {
  Script script;
  std::size_t i = 0;
  std::string line;
  while (i < size) {
    const char c = static_cast<char>(data[i++]);
    if (c != '\n') {
      if (line.size() < 256) line += c;
      continue;
    }
    if (line.empty()) break;
    AddLine(script, line);
    line.clear();
  }
  if (!line.empty()) AddLine(script, line);
  for (; i + 4 <= size && script.touches.size() < kFrames; i += 4) {
    TouchItem touch;
    touch.phase = static_cast<engine::TouchPhase>(data[i] % 5);
    touch.id = data[i + 1] % 3;
    script.touches.push_back(touch);
    script.points.emplace_back(static_cast<std::int8_t>(data[i + 2]) / 16.f, static_cast<std::int8_t>(data[i + 3]) / 16.f);
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Script script = Parse(data, size);
  if (script.rows.empty()) return 0;
  LibraryBoard board;
  board.Prepare();
  try {
    FeatureLevel level{script.rows, script.fields, script.covers};
    level.tricklingConfig = std::make_shared<TricklingConfig>();
    level.tricklingConfig->MultipleAreas = script.multipleAreas;
    level.tricklingConfig->tricklingMode =
        script.swipeMode ? TricklingMode::swipeDirection : TricklingMode::resolveSpawner;
    if (script.fluid)
      board.Start<EveryFeatureFluidGame>(level);
    else if (script.obstacles)
      board.Start<EveryObstacleGame>(level);
    else if (script.gems)
      board.Start<EveryFeatureGemsGame>(level);
    else
      board.Start<EveryFeatureGame>(level);
  } catch (const engine::Exception&) {
    board.Release();  // a level the board refuses (its size, a cell it cannot read)
    return 0;
  }
  IntVector2 lastCell;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (static_cast<std::size_t>(frame) < script.touches.size()) {
      TouchItem touch = board.TouchAt(script.points[frame], script.touches[frame].phase, script.touches[frame].id);
      const IntVector2 cell(static_cast<std::int32_t>(std::lround(script.points[frame].x)),
                            static_cast<std::int32_t>(std::lround(script.points[frame].y)));
      if (touch.id == 2) board.events->ConfirmDirection(cell, board.events->ComputeDirection(lastCell, cell));
      lastCell = cell;
      board.Frame({touch});
    } else {
      board.Frame();
    }
  }
  board.Release();
  return 0;
}
