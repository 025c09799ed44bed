/*
 * Answers how large a rect transform wants to be by asking the layout elements among its
 * components. Disabled components and parts that ignore layout have no say. GetSizes gathers all
 * three sizes in one pass and must keep to the same rule as Query, which serves the single-size
 * questions.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The highest priority wins and a tie takes the larger value. A negative answer means no opinion
// and is skipped before priorities are compared: priority 1 answering -1 leaves priority 0's 120
// standing, while 60 would replace it.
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
  // Minimum and preferred may come from different components, so the preferred size is raised to
  // the minimum where needed.
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.f)
                   : Query(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.f);
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
  // Query's rule for each of the three sizes, from one call per element.
  float values[3] = {0.f, 0.f, 0.f};
  // Each size tracks its own priority, so one component may decide the minimum and another the
  // flexible size.
  int priorities[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (const auto& c : rect.gameObject().components()) {
    if (!c->isActiveAndEnabled()) continue;
    const UiPart* part = c->uiPart();
    const ILayoutElement* e = part ? part->layoutElement() : nullptr;
    if (!e || part->ignoresLayout()) continue;
    const LayoutSizes s = e->layoutSizes(axis);
    const float v[3] = {s.min, s.preferred, s.flexible};
    const int p = e->layoutPriority();
    for (int i = 0; i < 3; ++i) {
      if (v[i] < 0.f) continue;
      if (p > priorities[i]) {
        priorities[i] = p;
        values[i] = v[i];
      } else if (p == priorities[i]) {
        values[i] = std::max(values[i], v[i]);
      }
    }
  }
  // Applies the same floor as GetPreferredSize.
  return {values[0], std::max(values[0], values[1]), values[2]};
}

// A single active and enabled ignoring component is enough.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  for (const auto& c : rect.gameObject().components())
    if (const UiPart* part = c->uiPart(); part && part->ignoresLayout() && c->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace engine
