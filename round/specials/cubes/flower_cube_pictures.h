#pragma once
// The flower cube's three pictures per layout and its flat stage scores. A picture is a
// grid of gem colours (1 red, 2 green, 3 blue, 4 yellow), row 0 the top visible row,
// column 0 the left column.
#include <vector>

namespace FlowerCubePictures {

using Picture = std::vector<std::vector<int>>;

// Stage 1 for index 1, stage 2 for index 2, stage 0 for any other index.
const Picture& GetSevenByEightTemplate(int index);
const Picture& GetNineByTenTemplate(int index);
// 0, 19230, 21500, 25300 for stages 0 to 3; 0 for any other stage.
int GetScoreByState(int stage);

}  // namespace FlowerCubePictures
