/*
 * Paints the obstacle pictures in code, pixel by pixel, with no image files. A paint function
 * draws on a fresh Canvas, and Done turns the canvas into a sprite. One makes a single picture,
 * while WithMarks repeats the painting for each hit-point count and adds the marks last. Make runs
 * all the recipes and returns the finished set, whose list positions are the hit points or colour
 * numbers that the views look up.
 */
#include "puzzle_engine/features/blockers/obstacle_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/texture.h"

namespace {

using engine::Color32;
constexpr int kSize = 100;

// A square drawing surface that starts fully transparent, so whatever a recipe leaves unpainted
// stays see-through. Later shapes go over earlier ones, which makes the order of calls in a recipe
// matter.
struct Canvas {
  engine::Texture t{kSize, kSize, Color32(0, 0, 0, 0)};
  // The right and lower bounds are exclusive: 6 to 94 covers pixels 6 .. 93. Clipping to the
  // canvas lets callers pass bounds that stick out.
  void Rect(int x0, int y0, int x1, int y1, Color32 c) {
    for (int y = std::max(y0, 0); y < std::min(y1, kSize); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, kSize); ++x) t.SetPixel(x, y, c);
  }
  // Squared distances are compared, which avoids a square root. A positive inner radius leaves a
  // ring: radius 16 with inner 9 paints where the squared distance is above 81 and at most 256.
  void Disc(int cx, int cy, int r, Color32 c, int inner = -1) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (x >= 0 && y >= 0 && x < kSize && y < kSize && d <= r * r && d > inner * inner) t.SetPixel(x, y, c);
      }
  }
  // Walks the longer axis one pixel at a time and stamps a square of side w at each step, so the
  // stroke has no gaps. Width 3 covers x - 1 .. x + 1, width 8 covers x - 4 .. x + 3.
  void Line(int x0, int y0, int x1, int y1, int w, Color32 c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      // A line whose ends coincide has zero steps; the divisor of at least 1 lets it stamp one
      // square instead of dividing by zero.
      const int x = x0 + (x1 - x0) * i / std::max(steps, 1), y = y0 + (y1 - y0) * i / std::max(steps, 1);
      Rect(x - w / 2, y - w / 2, x + (w + 1) / 2, y + (w + 1) / 2, c);
    }
  }
  // One white-edged dark dot per hit point, in a row along the bottom (row 0 is the top).
  void Marks(int count) {
    const int total = std::min(count, ObstacleArt::kMaxHitpoints);
    // Centres the row: the dots are 16 apart and the last gap is left out. Three dots take 3 * 16
    // - 4 = 44 pixels, so the row starts at 28 and the centres fall at 34, 50 and 66.
    const int start = kSize / 2 - (total * 16 - 4) / 2;
    for (int i = 0; i < total; ++i) {
      Disc(start + i * 16 + 6, kSize - 16, 7, Color32(255, 255, 255, 255));
      Disc(start + i * 16 + 6, kSize - 16, 5, Color32(30, 30, 40, 255));
    }
  }
  // Moves the texture into the sprite, so the canvas must not be drawn on afterwards. The pivot is
  // the middle, and 100 pixels at 100 per unit make the picture one unit wide.
  std::shared_ptr<const engine::Sprite> Done() {
    t.MarkChanged();
    return engine::Sprite::Create(std::move(t), {0.5f, 0.5f}, ObstacleArt::kPixelsPerUnit);
  }
};

using Paint = std::function<void(Canvas&)>;

ObstacleArt::Sprite One(const Paint& paint) {
  Canvas c;
  paint(c);
  return c.Done();
}
// One sprite per hit-point count 0 .. max, the marks over the base picture.
ObstacleArt::Sprites WithMarks(const Paint& paint) {
  ObstacleArt::Sprites sprites;
  // Painting starts anew for each count, giving kMaxHitpoints + 1 = 6 sprites whose index equals
  // the hit points; index 0 carries no marks.
  for (int i = 0; i <= ObstacleArt::kMaxHitpoints; ++i)
    sprites.push_back(One([&](Canvas& c) {
      paint(c);
      c.Marks(i);
    }));
  return sprites;
}

// The body is inset by 6 pixels on each side, and that strip is the visible edge.
void Stone(Canvas& c, Color32 body, Color32 edge) {
  c.Rect(6, 6, 94, 94, edge);
  c.Rect(12, 12, 88, 88, body);
}
// The band colour serves for both the 8-pixel frame and the two diagonal beams, so a gold box
// differs from a plain one by this argument alone.
void Crate(Canvas& c, Color32 wood, Color32 band) {
  c.Rect(4, 4, 96, 96, band);
  c.Rect(12, 12, 88, 88, wood);
  c.Line(14, 14, 86, 86, 8, band);
  c.Line(86, 14, 14, 86, 8, band);
}
// The colour box's corner shape per colour, so colours read without hue too.
void ColourMark(Canvas& c, int colour, Color32 ink) {
  switch (colour) {
    case 1: c.Disc(50, 42, 16, ink); break;                      // red: a disc
    case 2: c.Rect(34, 26, 66, 58, ink); break;                  // green: a square
    // Each row is 2 * (i / 2) + 1 pixels wide, growing from 1 at the top to 31 at the bottom,
    // always centred on x = 50.
    case 3: for (int i = 0; i < 32; ++i) c.Rect(50 - i / 2, 26 + i, 50 + i / 2 + 1, 27 + i, ink); break;  // blue: a triangle
    case 4: c.Line(34, 42, 66, 42, 10, ink); c.Line(50, 26, 50, 58, 10, ink); break;  // yellow: a cross
    case 5: c.Disc(50, 42, 16, ink, 9); break;                   // purple: a ring
    default: break;
  }
}
// The order has to match the cases of ColourMark and the indices of colorBox, with 0 as the
// neutral grey.
const Color32 kColours[6] = {Color32(150, 150, 150, 255), Color32(220, 50, 50, 255), Color32(60, 180, 70, 255),
                             Color32(60, 110, 230, 255), Color32(240, 200, 40, 255), Color32(160, 70, 200, 255)};

}  // namespace

// The recipes may capture local colours by reference, because One and WithMarks run them before
// returning and keep none of them.
std::shared_ptr<const ObstacleArt> ObstacleArt::Make() {
  auto art = std::make_shared<ObstacleArt>();
  const Color32 grey(120, 124, 134, 255), darkGrey(70, 72, 82, 255);
  art->staticBlocker = WithMarks([&](Canvas& c) { Stone(c, grey, darkGrey); });
  art->strongStaticBlocker = WithMarks([&](Canvas& c) {
    Stone(c, Color32(80, 84, 96, 255), Color32(30, 30, 40, 255));
    c.Rect(12, 46, 88, 54, Color32(200, 200, 210, 255));  // a steel band: special pieces stop here
  });
  art->strongTricklingBlocker = One([&](Canvas& c) {
    c.Disc(50, 50, 42, Color32(30, 30, 40, 255));
    c.Disc(50, 50, 36, Color32(80, 84, 96, 255));
    c.Rect(14, 46, 86, 54, Color32(200, 200, 210, 255));
  });
  art->swappableTricklingBlocker = WithMarks([&](Canvas& c) {
    c.Disc(50, 50, 42, Color32(150, 110, 70, 255));
    c.Disc(50, 50, 34, Color32(190, 150, 100, 255));
  });
  art->dirt = WithMarks([&](Canvas& c) {
    c.Rect(6, 6, 94, 94, Color32(110, 75, 40, 255));
    // Six specks in two falling diagonals: x runs 20, 32 .. 80 while y repeats 25, 40, 55.
    for (int i = 0; i < 6; ++i) c.Disc(20 + i * 12, 25 + (i % 3) * 15, 4, Color32(80, 50, 25, 255));
  });
  art->gold = One([&](Canvas& c) {
    c.Rect(14, 30, 86, 80, Color32(170, 120, 20, 255));
    c.Rect(20, 36, 80, 74, Color32(250, 205, 60, 255));
    c.Line(26, 42, 50, 42, 4, Color32(255, 250, 210, 255));
  });
  art->granite = WithMarks([&](Canvas& c) {
    Stone(c, Color32(160, 150, 150, 255), Color32(90, 80, 80, 255));
    c.Line(20, 30, 45, 55, 3, Color32(90, 80, 80, 255));
    c.Line(60, 20, 80, 45, 3, Color32(90, 80, 80, 255));
  });
  art->exploding = WithMarks([&](Canvas& c) {
    Crate(c, Color32(200, 80, 40, 255), Color32(120, 40, 20, 255));
    for (int i = 0; i < 8; ++i) {
      const double a = i * 3.14159265 / 4;
      // Eight rays, 45 degrees apart, start at (50, 44). The cast cuts off fractions: for i = 1
      // both offsets are 16.97 and become 16, so that ray ends at (66, 60).
      c.Line(50, 44, 50 + static_cast<int>(24 * std::cos(a)), 44 + static_cast<int>(24 * std::sin(a)), 5,
             Color32(255, 230, 80, 255));
    }
  });
  art->growing = WithMarks([&](Canvas& c) {
    Stone(c, Color32(60, 120, 60, 255), Color32(30, 70, 30, 255));
    c.Line(20, 80, 50, 30, 6, Color32(140, 220, 110, 255));
    c.Line(50, 30, 80, 70, 6, Color32(140, 220, 110, 255));
    c.Disc(50, 30, 8, Color32(140, 220, 110, 255));
  });
  art->water = One([](Canvas& c) {
    c.Rect(0, 0, kSize, kSize, Color32(60, 140, 220, 150));
    for (int y = 20; y < kSize; y += 30) c.Line(10, y, 90, y + 4, 3, Color32(180, 220, 255, 200));
  });
  // The order is fixed by how the list is used: it is indexed by hit points, so the filled look
  // must be at 0 and the empty one at 1.
  art->outlet.push_back(One([](Canvas& c) {  // filled
    c.Disc(50, 50, 40, Color32(40, 60, 90, 255));
    c.Disc(50, 50, 32, Color32(60, 150, 240, 255));
  }));
  art->outlet.push_back(One([](Canvas& c) {  // empty
    c.Disc(50, 50, 40, Color32(40, 60, 90, 255));
    c.Disc(50, 50, 32, Color32(20, 25, 35, 255));
  }));
  art->box = WithMarks([](Canvas& c) { Crate(c, Color32(190, 140, 80, 255), Color32(110, 70, 35, 255)); });
  art->goldBox = WithMarks([](Canvas& c) { Crate(c, Color32(190, 140, 80, 255), Color32(230, 180, 30, 255)); });
  art->transparentBox = WithMarks([](Canvas& c) {
    c.Rect(4, 4, 96, 96, Color32(110, 70, 35, 255));
    c.Rect(12, 12, 88, 88, Color32(200, 230, 255, 60));  // the item shows through
  });
  for (int colour = 0; colour < 6; ++colour)
    art->colorBox.push_back(One([colour](Canvas& c) {
      Crate(c, kColours[colour], Color32(60, 50, 40, 255));
      // The pale window lies behind the corner shape, which would vanish on a crate of its own
      // colour. Colour 0 has no shape, so its window stays blank.
      c.Rect(28, 20, 72, 64, Color32(250, 250, 250, 255));
      ColourMark(c, colour, kColours[colour]);
    }));
  art->dirtWithItem = One([](Canvas& c) {
    c.Rect(4, 4, 96, 96, Color32(110, 75, 40, 255));
    c.Rect(30, 30, 70, 70, Color32(80, 50, 25, 255));
  });
  art->chain = WithMarks([](Canvas& c) {
    c.Rect(6, 6, 94, 94, Color32(90, 90, 100, 235));
    c.Line(10, 10, 90, 90, 10, Color32(200, 200, 210, 255));
    c.Line(90, 10, 10, 90, 10, Color32(200, 200, 210, 255));
  });
  art->ice = One([](Canvas& c) {
    c.Rect(2, 2, 98, 98, Color32(190, 230, 255, 110));
    c.Line(14, 20, 40, 20, 4, Color32(255, 255, 255, 200));
    c.Line(14, 20, 14, 44, 4, Color32(255, 255, 255, 200));
  });
  art->iceBreak = One([](Canvas& c) {
    // The remainders scatter the chips in a fixed pattern, the same on each run: the first three
    // centres are (20, 20), (57, 43) and (34, 66).
    for (int i = 0; i < 6; ++i) c.Disc(20 + (i * 37) % 60, 20 + (i * 23) % 60, 6, Color32(220, 240, 255, 220));
  });
  art->multiTile = WithMarks([](Canvas& c) {
    c.Rect(0, 0, kSize, kSize, Color32(120, 90, 160, 255));  // edge to edge: tiles meet
    // Studs at 10, 30 .. 90 keep their spacing of 20 across the seam to the next tile, so the row
    // runs on unbroken through a group.
    for (int x = 10; x < kSize; x += 20) c.Disc(x, 10, 3, Color32(80, 60, 110, 255));
  });
  return art;
}
