/*
 * Draws the shop pictures at run time. Heap generates a single coin or bar and has Stamp blend it
 * into a pyramid piece by piece; Fill then turns the finished texture into a sprite if the slot is
 * still empty.
 */
#include "meta/shops/shop_art.h"

#include <algorithm>

#include "engine/render/texture_generators.h"

namespace {

// Source over destination, straight alpha.
void Stamp(engine::Texture& into, const engine::Texture& piece, int left, int top) {
  for (int y = 0; y < piece.height(); ++y)
    for (int x = 0; x < piece.width(); ++x) {
      const int tx = left + x, ty = top + y;
      // Parts of a piece that fall outside the target are clipped.
      if (tx < 0 || ty < 0 || tx >= into.width() || ty >= into.height()) continue;
      const engine::Color32 s = piece.At(x, y);
      if (s.a == 0) continue;
      engine::Color32& d = into.At(tx, ty);
      const float a = s.a / 255.f, keep = 1.f - a;
      const float outA = a + (d.a / 255.f) * keep;
      // Straight alpha needs the weighted sum divided by the resulting alpha. Colour 200 at alpha
      // 0.2 over an opaque 100 gives about 40 + 80 = 120. The lambda reads d by reference, so all
      // channels are mixed before d is overwritten.
      auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
        if (outA <= 0.f) return std::uint8_t{0};
        return static_cast<std::uint8_t>(std::clamp((sc * a + dc * (d.a / 255.f) * keep) / outA, 0.f, 255.f));
      };
      d = engine::Color32{mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<std::uint8_t>(outA * 255.f)};
    }
}

// A heap of `count` pieces, rows from the bottom up, each row one shorter.
engine::Texture Heap(bool gold, int count, int size = 192) {
  engine::Texture heap(size, size);
  const int piece = size / 4;
  const engine::Texture coin = engine::TextureGenerators::Disc(piece, engine::Color::FromRgb(0xF5B301));
  const engine::Texture bar = engine::TextureGenerators::Gem(piece, engine::GemShape::Diamond, engine::Color::FromRgb(0xFFD54F));
  const engine::Texture& one = gold ? bar : coin;
  int placed = 0;
  // Rows of 4, 3, 2 and 1 hold ten pieces at most; a count of 6 fills the bottom row and puts two
  // on the next.
  for (int row = 0; placed < count && row < 4; ++row) {
    const int inRow = 4 - row;
    // Neighbours overlap by a quarter. At size 192 a piece is 48 wide and the step 36, so the
    // bottom row spans 4 * 36 + 12 = 156 and starts at 18; the next starts at 36, half a step in.
    const int rowLeft = (size - inRow * piece * 3 / 4 - piece / 4) / 2;
    for (int i = 0; i < inRow && placed < count; ++i, ++placed)
      Stamp(heap, one, rowLeft + i * piece * 3 / 4, size - piece - row * piece * 2 / 3 - 4);
  }
  heap.MarkChanged();
  return heap;
}

void Fill(SpriteDatabase::SpritePtr& slot, engine::Texture texture) {
  if (!slot) slot = engine::Sprite::Create(std::move(texture));
}

}  // namespace

// A heap can't exceed ten pieces, so the fifth packages repeat the fourth's count on a larger 256
// canvas.
void FillShopSprites(SpriteDatabase& s) {
  Fill(s.PackageCoin1, Heap(false, 1));
  Fill(s.PackageCoin2, Heap(false, 3));
  Fill(s.PackageCoin3, Heap(false, 6));
  Fill(s.PackageCoin4, Heap(false, 10));
  Fill(s.PackageCoin5, Heap(false, 10, 256));
  Fill(s.PackageGold1, Heap(true, 1));
  Fill(s.PackageGold2, Heap(true, 3));
  Fill(s.PackageGold3, Heap(true, 6));
  Fill(s.PackageGold4, Heap(true, 10));
  Fill(s.PackageGold5, Heap(true, 10, 256));
  Fill(s.DecorationCoin, Heap(false, 10, 256));
  Fill(s.DecorationGold, Heap(true, 10, 256));
}
