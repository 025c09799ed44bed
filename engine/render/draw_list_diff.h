#pragma once
// Where two draw lists of the same target may draw different pixels: the software
// rasterizer then redraws only there and keeps the rest of the previous picture.
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/rect_int.h"

namespace engine {

// Adds to areas the pixel rectangles (clipped to the target) outside which before and after
// draw the same pixels: every triangle that moved, appeared, disappeared or changed colour,
// texture coordinates or texture contents, old and new place, within its command's clip,
// and every clear whose colour changed. Answers false when the lists differ in shape (size,
// commands, their order, clips or blending): then everything must be drawn again.
bool AddChangedAreas(const DrawList& before, const DrawList& after, std::vector<RectInt>& areas);

// Merges overlapping or close rectangles and keeps at most maxAreas (the closest merged
// first), so that drawing them costs little more than the area they cover.
void MergeAreas(std::vector<RectInt>& areas, std::size_t maxAreas = 8);

}  // namespace engine
