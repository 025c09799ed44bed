/*
 * Checks text layout through Label: wrapping, alignment, right-to-left joining and links. The
 * tests change a label's fields, call Rebuild and measure the layout it returns, in units whose
 * origin is the centre of the label's rectangle. The link test goes one step further and sends
 * taps through the input to see which listeners hear of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/link_click_handler.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui/ui_builder.h"

namespace engine::ui_test {
namespace {

using LabelTest = UiFixture;

// Left edge of the glyph quads of a layout (layout units).
float LeftmostGlyph(const TextLayout& layout) {
  // Starts beyond any real coordinate so that the first textured quad replaces it; a layout
  // without one returns 1e9. Quads without a texture are skipped.
  float x = 1e9f;
  for (const TextQuad& q : layout.quads())
    if (q.texture) x = std::min(x, q.rect.x);
  return x;
}
// Mirror of LeftmostGlyph: takes the right edges of the textured quads, and returns -1e9 when
// there are none.
float RightmostGlyph(const TextLayout& layout) {
  float x = -1e9f;
  for (const TextQuad& q : layout.quads())
    if (q.texture) x = std::max(x, q.rect.xMax());
  return x;
}

TEST_F(LabelTest, labels_wrap_inside_their_rectangle_and_align) {
  UiNode root(*canvasObject);
  auto& label = *root.Child("Body").Center(300, 400).Text("one two three four five six seven eight nine ten", 30)
                     .Get<Label>();
  const TextLayout& wrapped = label.Rebuild();
  EXPECT_GT(wrapped.lineCount(), 2);
  EXPECT_LE(RightmostGlyph(wrapped), 150.f + 0.5f);  // the rectangle is -150..150
  EXPECT_GE(LeftmostGlyph(wrapped), -150.f - 0.5f);

  // One short word on the same label, so that alignment alone decides where its glyphs sit. Each
  // change is followed by a Rebuild before measuring.
  label.text = "Play";
  label.alignment = TextAnchor::UpperLeft;
  const float left = LeftmostGlyph(label.Rebuild());
  label.alignment = TextAnchor::UpperRight;
  const float right = RightmostGlyph(label.Rebuild());
  EXPECT_NEAR(left, -150.f, 4.f);
  EXPECT_NEAR(right, 150.f, 4.f);

  // Overflow keeps one line; a fitter then takes the text's width.
  label.text = "one two three four five six seven eight nine ten";
  label.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(label.Rebuild().lineCount(), 1);
  // 300 is the rectangle's width, so the single line runs past it.
  EXPECT_GT(label.preferredWidth(), 300.f);
}

TEST_F(LabelTest, arabic_is_joined_and_runs_right_to_left) {
  UiNode root(*canvasObject);
  // "مرحبا" ("hello").
  auto& label = *root.Child("Arabic").Center(600, 100).Text("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", 40)
                     .Align(TextAnchor::MiddleRight).Get<Label>();
  const TextLayout& layout = label.Rebuild();
  int glyphs = 0;
  for (const TextQuad& q : layout.quads()) glyphs += q.texture ? 1 : 0;
  EXPECT_EQ(glyphs, 5);  // five letters, each in its joined form
  // Right-aligned right-to-left text ends at the right edge.
  EXPECT_NEAR(RightmostGlyph(layout), 300.f, 4.f);
}

TEST_F(LabelTest, a_click_on_a_link_reports_its_id_to_the_label_and_the_world) {
  UiNode root(*canvasObject);
  UiNode node = root.Child("Terms").Center(600, 60)
                    .Text("Read the <link=\"terms\"><u>terms</u></link> first", 30).Align(TextAnchor::MiddleLeft)
                    .Links();
  std::vector<std::string> local, global;
  auto a = node.Get<LinkClickHandler>()->onLinkClicked.AddListener([&](const std::string& id) { local.push_back(id); });
  auto b = LinkClickHandler::OnAnyLinkClicked().AddListener([&](const std::string& id) { global.push_back(id); });
  auto& label = *node.Get<Label>();
  const TextLayout& layout = label.Rebuild();
  // An assertion that stops the test, because the next line indexes the first link.
  ASSERT_EQ(layout.links().size(), 1u);
  const Rect box = layout.links()[0].rects.at(0);
  EXPECT_EQ(label.LinkAtLocal(box.center())->id, "terms");
  // The rectangle is 600 wide, so x = -295 lies 5 units inside its left edge, on the first word.
  EXPECT_EQ(label.LinkAtLocal({-295.f, 0.f}), nullptr);

  // The label is centred on the canvas, so a point in its layout is also an offset from the
  // screen's centre, which is what At takes.
  input.Tap(At(box.center()));
  input.Tap(At({-290.f, 0.f}));  // on "Read": no link
  // Exactly one entry in each list: the tap on the link reached both listeners once, and the tap
  // beside it reached neither.
  EXPECT_EQ(local, std::vector<std::string>{"terms"});
  EXPECT_EQ(global, std::vector<std::string>{"terms"});
}

}  // namespace
}  // namespace engine::ui_test
