#pragma once
// A carousel's layout: it holds the items (`obj`) and puts them in a column
// from its controller's `smoothValue` every frame while its class-wide switch
// is on. The concrete pairs are in SwipeCarousels.h.
//
//   ObjPowerUps::PowerUps = true;  SwipeControlPowerUps::controlEnabled = true;   // shown
//   layout->obj = {a, b, c};       // item 0 at the centre with the start n - 1
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "game/shop/carousels/SwipeControl.h"

namespace game::shop {

class SwipeLayout : public engine::Behaviour<SwipeLayout> {
 public:
  std::vector<engine::Ref<engine::Transform>> obj;  // items in list order
  float minXPos = 0, maxXPos = 115;
  float xDist = 0;
  float swipeSmoothFactor = 1;
  float xPosReal = -11;  // item x of the customise layouts
};

// How a pair differs from the others.
struct CarouselKind {
  enum Placement { Descending, Ascending } placement = Descending;
  enum ItemX { Unchanged, Real, RealNearCentre } x = Unchanged;
  enum Area { LeftHalf, WholeScreen } area = WholeScreen;
  int startBeforeEnd = 1;    // start position n - 1 or n - 2
  bool startAtZero = false;  // start position 0
  bool wakeShift = false;  // lowered by 94.2 outside the main scene
};

// The controller of a pair, class-wide in some layouts and per object in others.
template <class Control>
struct SharedCtrl {
  inline static engine::Ref<Control> swipeCtrl;
};
template <class Control>
struct OwnCtrl {
  engine::Ref<Control> swipeCtrl;
};

// Self supplies `static bool& Switch()`, `static constexpr CarouselKind kKind`
// and, for the customise layouts, `void Report()`.
template <class Self, class Control, bool Shared = false>
class SwipeLayoutOf : public engine::Behaviour<Self, SwipeLayout>,
                      public std::conditional_t<Shared, SharedCtrl<Control>, OwnCtrl<Control>> {
 public:
  void Awake() override {
    Self::Switch() = false;
    if (Self::kKind.wakeShift && !InMainScene()) {
      this->minXPos -= 94.2f;
      this->maxXPos -= 94.2f;
      this->xPosReal = -33.5f;
    }
  }

  void Start() override {
    const int n = static_cast<int>(this->obj.size());
    Configure(Self::kKind.startAtZero ? 0 : std::max(n - Self::kKind.startBeforeEnd, 0));
  }

  void Update() override {
    if (!Self::Switch()) return;
    Control* c = this->swipeCtrl.Get();
    if (!c) return;
    const float s = c->smoothValue;
    const float d = this->xDist * this->swipeSmoothFactor;
    for (std::size_t i = 0; i < this->obj.size(); ++i) {
      engine::Transform* item = this->obj[i].Get();
      if (!item) continue;
      const float fi = static_cast<float>(i);
      engine::Vector3 p = item->position();
      p.y = Self::kKind.placement == CarouselKind::Descending
                ? this->minXPos - d * fi - this->xDist * (this->swipeSmoothFactor * s)
                : this->minXPos - d * fi + this->xDist * (this->swipeSmoothFactor * s);
      if (Self::kKind.x == CarouselKind::Real) p.x = this->xPosReal;
      if (Self::kKind.x == CarouselKind::RealNearCentre)
        p.x = this->xPosReal - std::min(std::fabs(fi - s), 1.0f);
      item->SetPosition(p);
      if constexpr (requires(Self& self) { self.Report(*c); }) static_cast<Self*>(this)->Report(*c);
    }
  }

 protected:
  // The set-up: the list rests at `start` at once, without motion.
  void Configure(int start) {
    this->xDist = this->maxXPos - this->minXPos;
    Control* c = Ctrl();
    c->skipAutoSetup = true;
    c->clickEdgeToSwitch = false;
    c->mouseRect = InputArea();
    c->startValue = c->currentValue = start;
    c->maxValue = static_cast<int>(this->obj.size()) - 1;
    // One item or none: no steps to divide by.
    c->partWidth = c->maxValue >= 1 ? static_cast<float>(engine::Screen::width() / c->maxValue)
                                    : static_cast<float>(engine::Screen::height());
    c->Setup();
    this->swipeSmoothFactor = c->maxValue >= 1 ? 1.0f / static_cast<float>(c->maxValue) : 1.0f;
  }
  Control* Ctrl() {
    if (!this->swipeCtrl) this->swipeCtrl = this->gameObject()->template AddComponent<Control>();
    return this->swipeCtrl.Get();
  }
  static engine::Rect InputArea() {
    const float h = static_cast<float>(engine::Screen::height());
    if (Self::kKind.area == CarouselKind::LeftHalf)
      return {0, 0, static_cast<float>(engine::Screen::width() / 2), h};
    return {0, 0, static_cast<float>(engine::Screen::width()), h};
  }
  static bool InMainScene();
};

bool CarouselInMainScene();

template <class Self, class Control, bool Shared>
bool SwipeLayoutOf<Self, Control, Shared>::InMainScene() {
  return CarouselInMainScene();
}

}  // namespace game::shop
