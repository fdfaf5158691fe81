/*
 * Merges the sizes reported by several layout elements on one object into one number per axis. The
 * three public getters differ only in the property they hand to Property, which does the choosing.
 * Inactive components and elements that ignore layout are passed over.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

template <class Get>
float Property(const RectTransform* rect, Get get) {
  if (!rect) return 0;
  float best = 0;
  int bestPriority = std::numeric_limits<int>::min();
  for (auto& c : rect->gameObject()->components()) {
    if (!c->isActiveAndEnabled()) continue;
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e) continue;
    if (auto* le = dynamic_cast<const LayoutElement*>(e); le && le->ignoreLayout()) continue;
    float v = get(*e);
    // Skipped before priorities are compared, so a high-priority element without an opinion does
    // not hide a lower one that has one.
    if (v < 0) continue;
    int p = e->layoutPriority();
    // A higher priority replaces the value even with a smaller one: 20 at priority 1 beats 50 at
    // priority 0.
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority && v > best) {
      best = v;
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = axis == 0
                   ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
  // A preferred 40 with a min of 60 gives 60.
  return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                   : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

}  // namespace engine::ui
