#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

template <class Get>
float Query(const RectTransform& rect, Get get, float fallback) {
  float value = fallback;
  int priority = INT32_MIN;
  for (const auto& c : rect.gameObject().components()) {
    if (!c->isActiveAndEnabled()) continue;
    const UiPart* part = c->uiPart();
    const ILayoutElement* e = part ? part->layoutElement() : nullptr;
    if (!e || part->ignoresLayout()) continue;
    const float v = get(*e);
    if (v < 0.f) continue;
    const int p = e->layoutPriority();
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority) {
      value = std::max(value, v);
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.f)
                   : Query(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float pref = axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.f)
                               : Query(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.f);
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.f)
                   : Query(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  for (const auto& c : rect.gameObject().components())
    if (const UiPart* part = c->uiPart(); part && part->ignoresLayout() && c->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace engine
