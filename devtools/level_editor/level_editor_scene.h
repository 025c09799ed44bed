#pragma once
// The level editor's scene ("LevelEditor", developer builds): the toolbar along the top,
// the brush groups and the brush panel on the left, the board in the middle, the
// settings, moves, objectives and spawning-set panels on the right (portrait: the panels
// below the board), the alert box over all. The editor plays the library's swap game, or
// its link game.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class IClipboard;
}
namespace sdk {
class IFileDialog;
}

inline constexpr const char* kLevelEditorScene = "LevelEditor";

struct LevelEditorSceneOptions {
  bool landscape = true;
  std::string game = "swap";  // "swap" or "link"
  // The window's clipboard; none: one in memory.
  std::function<std::shared_ptr<engine::IClipboard>()> clipboard;
};

// Registers the scene, its board art and the board clock's template in the current world.
// Throws std::invalid_argument for an unknown game.
void RegisterLevelEditorScene(const LevelEditorSceneOptions& options);
