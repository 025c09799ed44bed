#pragma once
// Immediate-mode boxes, labels and buttons for developer overlays (the A/B test panel, the
// cheat menu). Calls made during a frame are what the next draw shows; a frame without calls
// shows nothing. Rectangles are screen pixels from the top-left corner, as overlay tools lay
// out. It draws over everything (the overlay, at the highest sorting order) through the
// draw list, and buttons are clicked with the engine's touches or the mouse: pressed and
// released inside the button.
//
//   void AbTestPanel::Update() {
//     gui->Box({10, 10, 320, 160}, "A/B tests");
//     gui->Label({20, 40, 300, 24}, "Variant: B");
//     if (gui->Button({20, 80, 140, 44}, "Reset")) ResetTests();
//   }
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect.h"
#include "engine/core/vector2.h"
#include "engine/render/color.h"
#include "engine/render/renderable.h"
#include "engine/text/text_layout.h"

namespace engine {

class DevGui final : public Renderable {
 public:
  DevGui();
  ~DevGui() override;

  void Box(const Rect& rect, std::string_view text = {});
  void Label(const Rect& rect, std::string_view text);
  // True in the frame a press that began inside the button is released inside it.
  bool Button(const Rect& rect, std::string_view text);

  float fontSize = 18.f;
  Color textColor = Color::white();
  Color boxColor = Color(0.08f, 0.09f, 0.12f, 0.85f);
  Color buttonColor = Color(0.22f, 0.36f, 0.62f, 1.f);
  Color pressedColor = Color(0.14f, 0.24f, 0.45f, 1.f);

  RenderSpace renderSpace() const override { return RenderSpace::Overlay; }
  void Emit(DrawContext& context) override;
  bool drawsOverTime() const override { return true; }
  void Update() override;

 private:
  enum class Kind { Box, Label, Button };
  struct Item {
    Kind kind;
    Rect rect;  // top-left based
    std::string text;
    bool pressed;
  };
  struct Press {
    int finger;  // -1 for the mouse
    Vector2 start, now;  // top-left based
    bool ended;
  };

  Item& Add(Kind kind, const Rect& rect, std::string_view text);
  void ReadInput();

  std::vector<Item> items_;
  std::size_t used_ = 0;
  int frame_ = -1;       // the frame the items belong to
  int inputFrame_ = -1;  // the frame whose input presses_ holds
  std::vector<Press> presses_;
  std::vector<std::unique_ptr<TextLayout>> layouts_;
};

}  // namespace engine
