#pragma once
// What layout groups and size fitters ask of an object: its minimum, preferred and
// flexible sizes. Images answer their sprite's size, labels their text's, layout groups
// their children's; a LayoutElement overrides any of them (a negative value: not set).
#include "engine/core/component.h"
#include "engine/ui/ui_part.h"

namespace engine {

class RectTransform;

// An object's three sizes along one axis (a negative value: not set).
struct LayoutSizes {
  float min = 0.f;
  float preferred = 0.f;
  float flexible = 0.f;
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return 0.f; }
  virtual float preferredWidth() const { return 0.f; }
  virtual float flexibleWidth() const { return 0.f; }
  virtual float minHeight() const { return 0.f; }
  virtual float preferredHeight() const { return 0.f; }
  virtual float flexibleHeight() const { return 0.f; }
  virtual int layoutPriority() const { return 0; }
  // The three sizes along an axis in one call; layout groups answer them from one pass over
  // their children instead of one pass per size.
  virtual LayoutSizes layoutSizes(int axis) const {
    return axis == 0 ? LayoutSizes{minWidth(), preferredWidth(), flexibleWidth()}
                     : LayoutSizes{minHeight(), preferredHeight(), flexibleHeight()};
  }
};

class LayoutElement final : public Copyable<LayoutElement>, public ILayoutElement, public UiPart {
 public:
  bool ignoreLayout = false;

  UiPartKind uiPartKind() const override { return UiPartKind::Other; }
  UiPart* uiPart() override { return this; }
  const ILayoutElement* layoutElement() const override { return this; }
  bool ignoresLayout() const override { return ignoreLayout; }
  float minWidthValue = -1.f, preferredWidthValue = -1.f, flexibleWidthValue = -1.f;
  float minHeightValue = -1.f, preferredHeightValue = -1.f, flexibleHeightValue = -1.f;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return 1; }
};

// The sizes of an object from its layout elements: per size, the value of the element
// with the highest priority that sets it (preferred is at least min).
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // All three in one pass over the object's layout elements (preferred is at least min).
  static LayoutSizes GetSizes(const RectTransform& rect, int axis);
  // Whether a layout group leaves the object alone (a LayoutElement with ignoreLayout).
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
