#pragma once
// What the canvas's frame walk and the layout queries need to know of a component: UI
// components are also a UiPart and answer it through Component::uiPart(), without a cast.
namespace engine {

class ILayoutElement;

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
  // Overrides Component::uiPart() too (same signature): a UI component left without it
  // stays abstract instead of silently missing from the walk.
  virtual UiPart* uiPart() = 0;
  // The sizes it answers to layout groups and fitters, if any.
  virtual const ILayoutElement* layoutElement() const { return nullptr; }
  // A LayoutElement that asks layout groups to leave its object alone.
  virtual bool ignoresLayout() const { return false; }
};

}  // namespace engine
