/*
 * Turns the calls of one frame into a list of items and draws that list when the renderer asks for
 * it. Button answers at once from the tracked presses, while the look of each item waits in items_
 * until Emit. Frame numbers tie it together: the first Add of a new frame restarts the list, the
 * first ReadInput of a frame updates the presses, and Emit ignores a list from another frame.
 * Calls and input use top-left coordinates; Emit flips them for the overlay.
 */
#include "engine/dev_gui/dev_gui.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

namespace {

// Left and top edges count as inside, right and bottom do not, so a point on the border of two
// adjoining buttons hits only one.
bool Inside(const Rect& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

// Screen pixels from the bottom-left to the top-left based space of the calls.
Vector2 FromScreen(Vector2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

}  // namespace

DevGui::DevGui() {
  sortingLayer = 1 << 30;
  sortingOrder = 1 << 30;
}

DevGui::~DevGui() = default;

// Reads input even in frames without a Button call, so the start of a press is not missed.
void DevGui::Update() { ReadInput(); }

void DevGui::ReadInput() {
  const int frame = Time::frameCount();
  // Update and every Button call come here, in whatever order. A second pass in one frame would
  // erase the presses that ended in it, and later buttons would miss their click.
  if (inputFrame_ == frame) return;
  inputFrame_ = frame;
  presses_.erase(std::remove_if(presses_.begin(), presses_.end(), [](const Press& p) { return p.ended; }),
                 presses_.end());
  // A press is recorded only when its beginning is seen; one already down when tracking starts is
  // ignored. Beginning and end may come in the same frame, which still makes a full click.
  auto track = [&](int finger, Vector2 position, bool began, bool ended) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
    if (began) {
      if (it == presses_.end()) {
        presses_.push_back({finger, position, position, false});
        it = presses_.end() - 1;
      } else {
        *it = {finger, position, position, false};
      }
    }
    if (it == presses_.end()) return;
    it->now = position;
    it->ended = ended;
  };
  for (const Touch& touch : Input::touches()) {
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    track(touch.fingerId, FromScreen(touch.position), touch.phase == TouchPhase::Began, ended);
    if (touch.phase == TouchPhase::Canceled)  // a cancelled touch clicks nothing
      for (Press& p : presses_)
        if (p.finger == touch.fingerId) p.start = {-1e9f, -1e9f};
  }
  if (Input::mousePresent()) {
    const Vector2 mouse = FromScreen(Input::mousePosition());
    // The release frame must be tracked too, or the press would never end. If the button went up
    // but is held again, the press does not count as ended.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
      track(-1, mouse, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0));
  }
}

// Slots are reused from frame to frame, so their strings keep their capacity. The returned
// reference holds only until the next Add, which may grow the vector.
DevGui::Item& DevGui::Add(Kind kind, const Rect& rect, std::string_view text) {
  const int frame = Time::frameCount();
  if (frame != frame_) {
    frame_ = frame;
    used_ = 0;
  }
  if (used_ == items_.size()) items_.push_back({});
  Item& item = items_[used_++];
  item.kind = kind;
  item.rect = rect;
  item.text.assign(text);
  item.pressed = false;
  return item;
}

void DevGui::Box(const Rect& rect, std::string_view text) { Add(Kind::Box, rect, text); }

void DevGui::Label(const Rect& rect, std::string_view text) { Add(Kind::Label, rect, text); }

bool DevGui::Button(const Rect& rect, std::string_view text) {
  ReadInput();
  Item& item = Add(Kind::Button, rect, text);
  bool clicked = false;
  for (const Press& p : presses_) {
    // Both ends matter: a press dragged onto the button fails here, one dragged off it fails the
    // test of its current position.
    if (!Inside(rect, p.start)) continue;
    if (p.ended) clicked = clicked || Inside(rect, p.now);
    else item.pressed = item.pressed || Inside(rect, p.now);
  }
  return clicked;
}

void DevGui::Emit(DrawContext& context) {
  if (frame_ != Time::frameCount() || used_ == 0) return;
  DrawList& list = context.list;
  const RenderView& view = context.view;
  const float screenHeight = static_cast<float>(Screen::height());
  while (layouts_.size() < used_) layouts_.push_back(std::make_unique<TextLayout>());
  for (std::size_t i = 0; i < used_; ++i) {
    // Flips the rectangle: with a screen 300 high, y 10 and height 160 give a bottom edge at 130.
    const Item& item = items_[i];
    // The overlay's world is screen pixels from the bottom-left.
    const Rect r(item.rect.x, screenHeight - item.rect.y - item.rect.height, item.rect.width, item.rect.height);
    TextSettings text;
    text.fontSize = fontSize;
    text.color = textColor;
    text.pixelScale = view.pixelsPerUnit > 0.f ? view.pixelsPerUnit : 1.f;
    Rect textRect = r;
    switch (item.kind) {
      case Kind::Box:
        list.AddRect(nullptr, view.worldToTarget, r, UvRect::Full(), boxColor);
        text.alignment = TextAnchor::UpperCenter;
        // Insets the title by 4 pixels left, right and top; y points up here, so the smaller
        // height lowers the top edge.
        textRect = Rect(r.x + 4.f, r.y, r.width - 8.f, r.height - 4.f);
        break;
      case Kind::Label:
        text.alignment = TextAnchor::UpperLeft;
        break;
      case Kind::Button:
        list.AddRect(nullptr, view.worldToTarget, r, UvRect::Full(), item.pressed ? pressedColor : buttonColor);
        text.alignment = TextAnchor::MiddleCenter;
        text.verticalOverflow = VerticalWrapMode::Overflow;
        break;
    }
    if (item.text.empty()) continue;
    // Each slot keeps its own layout object across frames instead of making a new one.
    TextLayout& layout = *layouts_[i];
    layout.Build(item.text, text, textRect);
    layout.Emit(list, view.worldToTarget);
  }
}

}  // namespace engine
