// Text shown on screen can come from outside (player names, server messages, translations):
// any bytes, as markup or plain text, must lay out and draw without crashing, with every
// quad inside finite bounds and every link rectangle found again by the hit test.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::FontLibrary* fonts = new engine::FontLibrary();  // one for the whole run
  if (size < 2) return 0;
  engine::TextSettings settings;
  settings.fontSize = static_cast<float>(4 + data[0] % 60);
  settings.alignment = static_cast<engine::TextAnchor>(data[1] % 9);
  settings.horizontalOverflow = (data[1] & 0x10) ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap;
  settings.verticalOverflow = (data[1] & 0x20) ? engine::VerticalWrapMode::Overflow : engine::VerticalWrapMode::Truncate;
  settings.richText = (data[1] & 0x40) == 0;
  settings.resizeTextForBestFit = (data[1] & 0x80) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  engine::TextLayout layout(fonts);
  layout.Build(text, settings, engine::Rect(0.f, 0.f, 300.f, 120.f));
  for (const engine::TextQuad& q : layout.quads())
    if (!std::isfinite(q.rect.x) || !std::isfinite(q.rect.y) || !(q.rect.width >= 0.f) || !(q.rect.height >= 0.f))
      std::abort();
  for (const engine::TextLink& link : layout.links())
    for (const engine::Rect& r : link.rects)
      if (!layout.LinkAt(r.center())) std::abort();
  engine::DrawList list;
  list.Reset(320, 140);
  layout.Emit(list, engine::Affine2D{1.f, 0.f, 0.f, -1.f, 10.f, 130.f});
  (void)engine::TextLayout::Measure(text, settings, 200.f, fonts);
  return 0;
}
