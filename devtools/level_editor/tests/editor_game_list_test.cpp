// The editor game's list is composed from the library game's: the editor's features
// first, then every feature of the game but the demo flow, each once and in the game's
// order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/level_editor/level_editor_game.h"
#include "engine/runtime/type_name.h"

namespace {

template <class... Fs>
std::vector<std::string> Names(dispatch::Row<Fs...>) {
  return {engine::ShortTypeName<Fs>()...};
}
template <class List>
std::vector<std::string> NamesOf() {
  return Names(typename List::Types{});
}

std::vector<std::string> Without(std::vector<std::string> names, const std::vector<std::string>& dropped) {
  std::erase_if(names, [&](const std::string& n) { return std::find(dropped.begin(), dropped.end(), n) != dropped.end(); });
  return names;
}

TEST(EditorGameList, the_editor_features_then_the_game_without_the_demo_flow) {
  const std::vector<std::string> own{"LevelEditorFeature", "UndoRedoBrushes", "LevelMigrations", "AddRowColumn"};
  const std::vector<std::string> flow{"OnlyCoreGameFlow", "Tutorial"};
  struct Case {
    const char* game;
    std::vector<std::string> editor, library;
  };
  for (const Case& c : {Case{"swap", NamesOf<LevelEditorSwapGameFeatures>(), NamesOf<SwapGameFeatureList>()},
                        Case{"link", NamesOf<LevelEditorLinkGameFeatures>(), NamesOf<LinkGameFeatureList>()}}) {
    SCOPED_TRACE(c.game);
    ASSERT_GE(c.editor.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(c.editor.begin(), c.editor.begin() + 4), own);
    EXPECT_EQ(std::vector<std::string>(c.editor.begin() + 4, c.editor.end()), Without(c.library, flow));
    for (const auto& f : flow) EXPECT_NE(std::find(c.library.begin(), c.library.end(), f), c.library.end()) << f;
  }
}

}  // namespace
