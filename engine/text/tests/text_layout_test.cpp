#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/render/draw_list.h"
#include "engine/render/png_codec.h"
#include "engine/render/software_rasterizer.h"
#include "engine/text/font_library.h"

namespace {

using engine::Rect;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextSettings;

class TextLayoutTest : public ::testing::Test {
 protected:
  TextSettings Settings(float size = 20.f) {
    TextSettings s;
    s.fontSize = size;
    s.color = engine::Color::white();
    return s;
  }
  // Draws a layout made in a rect at the origin onto a dark picture, one layout unit per pixel.
  engine::Texture Draw(const TextLayout& layout, int width, int height) {
    engine::DrawList list;
    list.Reset(width, height);
    list.Clear({0, 0, width, height}, engine::Color32{20, 24, 40, 255});
    layout.Emit(list, engine::Affine2D{1.f, 0.f, 0.f, -1.f, 0.f, static_cast<float>(height)});
    engine::Texture picture;
    engine::SoftwareRasterizer().Draw(list, picture);
    return picture;
  }
  engine::FontLibrary fonts;
};

TEST_F(TextLayoutTest, smoke_picture) {
  TextLayout layout(&fonts);
  auto s = Settings(24.f);
  s.alignment = TextAnchor::UpperLeft;
  layout.Build("Hello, world! <b>Bold</b> <color=#ff8000>orange</color> <u>under</u> <link=\"x\">link</link>\n"
               "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85 "
               "AVATAR Wave fi",
               s, Rect(10.f, 10.f, 600.f, 200.f));
  const auto picture = Draw(layout, 640, 240);
  engine::PngCodec::Write(picture, "/tmp/h11r_text_smoke.png");
  EXPECT_GT(layout.quads().size(), 20u);
}

}  // namespace
