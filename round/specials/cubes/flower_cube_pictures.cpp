/*
 * Two sets of three stage grids and a score table sit behind plain lookup functions. A picture
 * lookup first turns its index into a valid stage, then returns a reference into a table that is
 * built on the first call and lives until the program ends, so a caller may hold the reference
 * without copying the grid.
 */
#include "round/specials/cubes/flower_cube_pictures.h"

#include <array>

namespace FlowerCubePictures {

namespace {

const std::array<Picture, 3>& SevenByEight() {
  static const std::array<Picture, 3> pictures = {{
      // stage 0
      {{3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 1, 3, 3, 3},
       {3, 3, 1, 4, 1, 3, 3},
       {3, 3, 3, 1, 3, 3, 3},
       {3, 3, 2, 2, 3, 3, 3},
       {3, 3, 3, 2, 3, 3, 3}},
      // stage 1
      {{3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 1, 3, 3, 3},
       {3, 3, 1, 1, 1, 3, 3},
       {3, 1, 1, 4, 1, 1, 3},
       {3, 3, 1, 1, 1, 3, 3},
       {3, 3, 3, 1, 3, 3, 3},
       {3, 3, 2, 2, 3, 3, 3},
       {3, 3, 3, 2, 3, 3, 3}},
      // stage 2
      {{3, 3, 3, 1, 3, 3, 3},
       {3, 3, 1, 1, 1, 3, 3},
       {3, 1, 1, 4, 1, 1, 3},
       {1, 1, 4, 4, 4, 1, 1},
       {3, 1, 1, 4, 1, 1, 3},
       {3, 3, 1, 1, 1, 3, 3},
       {3, 3, 2, 2, 2, 3, 3},
       {3, 3, 3, 2, 3, 3, 3}},
  }};
  return pictures;
}

// Nine rows of ten columns, so the name gives the rows first here, while the seven by eight table
// holds eight rows of seven columns. Index either as [row][column].
const std::array<Picture, 3>& NineByTen() {
  static const std::array<Picture, 3> pictures = {{
      // stage 0
      {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 1, 3, 3, 3, 3},
       {3, 3, 3, 3, 1, 4, 1, 3, 3, 3},
       {3, 3, 3, 3, 3, 1, 3, 3, 3, 3},
       {3, 3, 3, 3, 2, 2, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 2, 3, 3, 3, 3}},
      // stage 1
      {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 1, 3, 3, 3, 3},
       {3, 3, 3, 3, 1, 1, 1, 3, 3, 3},
       {3, 3, 3, 1, 1, 4, 1, 1, 3, 3},
       {3, 3, 3, 3, 1, 1, 1, 3, 3, 3},
       {3, 3, 3, 3, 3, 1, 3, 3, 3, 3},
       {3, 3, 3, 3, 2, 2, 3, 3, 3, 3},
       {3, 3, 3, 3, 3, 2, 3, 3, 3, 3}},
      // stage 2
      {{3, 3, 3, 3, 3, 1, 3, 3, 3, 3},
       {3, 3, 3, 3, 1, 1, 1, 3, 3, 3},
       {3, 3, 3, 1, 1, 4, 1, 1, 3, 3},
       {3, 3, 1, 1, 4, 4, 4, 1, 1, 3},
       {3, 3, 3, 1, 1, 4, 1, 1, 3, 3},
       {3, 3, 3, 3, 1, 1, 1, 3, 3, 3},
       {3, 3, 3, 2, 2, 2, 2, 2, 3, 3},
       {3, 3, 3, 3, 2, 2, 2, 3, 3, 3},
       {3, 3, 3, 3, 3, 2, 3, 3, 3, 3}},
  }};
  return pictures;
}

// Keeps the array index in range: 1 and 2 pass through, and 3, 7 or -1 all become 0.
std::size_t Stage(int index) { return index == 1 || index == 2 ? static_cast<std::size_t>(index) : 0; }

}  // namespace

const Picture& GetSevenByEightTemplate(int index) { return SevenByEight()[Stage(index)]; }
const Picture& GetNineByTenTemplate(int index) { return NineByTen()[Stage(index)]; }

// Scores reach one stage further than pictures: stage 3 scores 25300 but has no grid of its own,
// and asking a template for index 3 gives the stage 0 picture.
int GetScoreByState(int stage) {
  switch (stage) {
    case 1: return 19230;
    case 2: return 21500;
    case 3: return 25300;
    default: return 0;
  }
}

}  // namespace FlowerCubePictures
