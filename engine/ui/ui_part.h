#pragma once
// What the canvas's frame walk needs to know of a component: UI components are also a
// UiPart, so the walk tells them apart with one cast per component.
namespace engine {

enum class UiPartKind : unsigned char {
  RectTransform = 0,
  Canvas = 1,
  CanvasGroup = 2,
  Graphic = 3,
  Clipper = 4,     // masks: children are clipped to the rectangle and hit only inside it
  Layout = 5,      // layout groups and size fitters: they place rects before the walk goes on
  Other = 6,
};

class UiPart {
 public:
  virtual ~UiPart() = default;
  virtual UiPartKind uiPartKind() const = 0;
};

}  // namespace engine
