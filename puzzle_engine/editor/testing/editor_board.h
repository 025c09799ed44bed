#pragma once
// The editor fixture: a feature board (library_board.h) whose game knows gems ("o"),
// spawners ("s"), the test items ("g", "x"), floors ("f"), ices ("c") and chains ("h"), with the level
// initialiser registered for the brushes and a view factory that counts board-view
// rebuilds. Layer dumps show each cell's definition and configuration ("o3", "f"),
// ".." for an empty cell, top row first, every row of the grid.
//
//   class Painting : public EditorBoard {};
//   TEST_F(Painting, an_item) {
//     StartEditor({{"o1|o2"}, {"f|f"}});
//     SimpleBrush brush(Layer::Item, "Gem", "o", "3", nullptr, {});
//     brush.Paint({0, 0});
//     EXPECT_EQ(Rows(Layer::Item)[1], "o3|o2");
//   }
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/editor/testing/editor_game.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"

class EditorBoard : public FeatureBoard {
 protected:
  void StartEditor(const FeatureLevel& rows) {
    Injector::Bind<ViewFactory, CountingViewFactory>();
    Start<EditorGame>(rows);
    round->playing = false;
    Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));
    viewFactory = std::static_pointer_cast<CountingViewFactory>(Injector::Get<ViewFactory>());
    viewFactory->boardViews = 0;
    pieces = Injector::Get<EditorPieces>().get();
  }

  // A level as the editor holds one: spawner fields along the top row (so the level's size
  // is the grid's), floors under the given item rows; covers optional.
  static FeatureLevel EditorLevel(const std::vector<std::string>& items, const std::vector<std::string>& covers = {}) {
    FeatureLevel level;
    const auto cells = items.empty() ? 1 : std::count(items[0].begin(), items[0].end(), '|') + 1;
    std::string spawners = "s", floors = "f", none;
    for (int i = 1; i < cells; ++i) {
      spawners += "|s";
      floors += "|f";
      none += "|";
    }
    level.items.push_back(none);
    level.fields.push_back(spawners);
    if (!covers.empty()) level.covers.push_back(none);
    for (const auto& row : items) {
      level.items.push_back(row);
      level.fields.push_back(floors);
    }
    for (const auto& row : covers) level.covers.push_back(row);
    return level;
  }

  std::vector<std::string> Rows(Layer layer) const {
    grid->Update();
    std::vector<std::string> rows;
    for (int y = grid->size.y - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < grid->size.x; ++x) {
        const auto& e = grid->GetEntity(layer, {x, y});
        if (x) row += '|';
        row += e ? e->definition + e->configuration : std::string("..");
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::shared_ptr<CountingViewFactory> viewFactory;
  EditorPieces* pieces = nullptr;
};
