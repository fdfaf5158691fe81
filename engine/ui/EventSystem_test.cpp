/*
 * Drives the event system through simulated touch and mouse input on a launched engine and checks
 * what the UI handlers receive. UIFixture starts the engine and builds the scene, the tests add
 * boxes at known coordinates, and InputDriver moves the pointer over them. Recorder components
 * append to one list of strings, so a test can compare the exact order of events across several
 * objects. Each test makes its own fixture, so no pointer or selection state carries over.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Strings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::Harness;
using engine::testing::InputDriver;
using engine::testing::UIScene;
using Calls = std::vector<std::string>;

namespace {

// Writes every pointer event it gets as "Name.Event", drags with their delta.
class Recorder : public Behaviour<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  // The list belongs to the test and is only pointed to, so it must outlive the last event sent.
  // Sharing one list between recorders is what shows their relative order.
  explicit Recorder(Calls* calls) : calls_(calls) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", &e); }
  void OnDrag(PointerEventData& e) override { Note("Drag", &e); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(PointerEventData&) override { Note("Drop"); }

 private:
  void Note(const char* what, const PointerEventData* e = nullptr) {
    // Gives "Piece.Down", or "Piece.Drag 50,0" when the event data is passed in.
    std::string s = name() + "." + what;
    if (e) s += " " + Strings::FormatNumber(e->delta.x) + "," + Strings::FormatNumber(e->delta.y);
    calls_->push_back(s);
  }
  Calls* calls_;
};

// The scene is optional so that it can be built in the constructor body, after Launch. Declared
// after the harness, it is also destroyed before it.
struct UIFixture {
  Harness h;
  std::optional<UIScene> ui;
  UIFixture() {
    h.Launch();
    ui.emplace();
    h.Step();
  }
};

std::string TopAt(Vector2 p) {
  auto hits = EventSystem::current()->RaycastAll(p);
  // With no hits there is no front element to read.
  return hits.empty() ? "" : hits.front().gameObject->name();
}

}  // namespace

TEST(EventSystem, ClickReachesAnInteractableUncoveredButtonOnce) {
  // The two kinds take different paths: a touch's state is erased on release, the mouse's stays. A
  // fresh fixture for each starts the click count at 0.
  for (auto pointer : {InputDriver::Pointer::Touch, InputDriver::Pointer::Mouse}) {
    SCOPED_TRACE(pointer == InputDriver::Pointer::Touch ? "touch" : "mouse");
    UIFixture s;
    InputDriver input(s.h, pointer);
    Button* ok = UIScene::MakeButton("OkButton", s.ui->canvas, {100, 100, 200, 80});
    int clicks = 0;
    ok->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(input.ClickButton("Canvas/OkButton"));
    EXPECT_EQ(clicks, 1);

    ok->SetInteractable(false);
    // The return value is ignored where the click should be refused; only the count matters.
    input.ClickButton("Canvas/OkButton");
    EXPECT_EQ(clicks, 1);
    ok->SetInteractable(true);

    // A full-screen popup drawn later covers the button.
    Image* popup = UIScene::MakeImage("Popup", s.ui->canvas, {0, 0, 1920, 1080});
    // As added, the group still blocks, so the popup takes the hit and the count stays at 1.
    auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
    input.ClickButton("Canvas/OkButton");
    EXPECT_EQ(clicks, 1);
    // The popup's own hit test now fails at its group, and the button below becomes the top hit.
    group->SetBlocksRaycasts(false);
    input.ClickButton("Canvas/OkButton");
    EXPECT_EQ(clicks, 2);

    // A group above the button that turns interaction off.
    ok->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    input.ClickButton("Canvas/OkButton");
    EXPECT_EQ(clicks, 2);

    EXPECT_FALSE(input.ClickButton("Canvas/Missing"));
    EXPECT_TRUE(s.h.LogContains("No active object at Canvas/Missing", LogLevel::Error));
  }
}

TEST(EventSystem, ClickNeedsReleaseOverThePressedObject) {
  UIFixture s;
  int clicks = 0;
  // A covers x 0 to 200 and B 300 to 500, both at the same height.
  for (auto [name, x] : {std::pair{"A", 0.0f}, std::pair{"B", 300.0f}})
    UIScene::MakeButton(name, s.ui->canvas, {x, 0, 200, 200})->onClick.AddListener([&] {
      ++clicks;
    });
  InputDriver input(s.h);
  input.Press({100, 100});
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  // The driver's touch has finger id 0; the mouse would be -1.
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
  EXPECT_EQ(EventSystem::current()->GetPointerData(0)->pointerPress->name(), "A");
  // The release finds B's click handler while A holds the press, so neither is clicked.
  input.Move({400, 100});
  input.Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());  // released this frame
  // The next frame forgets the released touch.
  s.h.Step();
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST(EventSystem, TopMostGraphicWinsRespectingRaycastTargetMasksAndActivity) {
  UIFixture s;
  GameObject* canvas = s.ui->canvas;
  // A later canvas with a higher sorting order, drawn over the first.
  GameObject* topCanvas = CreateCanvas("TopCanvas");
  topCanvas->GetComponent<Canvas>()->SetSortingOrder(1);
  UIScene::MakeImage("Overlay", topCanvas, {250, 250, 200, 200});
  // Found before the top canvas, but sorted below it.
  Image* back = UIScene::MakeImage("Back", canvas, {0, 0, 400, 400});
  // Boxes are placed relative to their parent. Child covers 50 to 150 on both axes and Front 100
  // to 300, so they overlap at (120,120).
  UIScene::MakeImage("Child", back->gameObject(), {50, 50, 100, 100});
  Image* front = UIScene::MakeImage("Front", canvas, {100, 100, 200, 200});
  auto* label = UIScene::Box("Label", front->gameObject(), {0, 0, 200, 200})->AddComponent<Text>();
  // The label fills Front and is drawn after it, so it would win at (150,150) if it took hits.
  label->SetRaycastTarget(false);
  Image* masked = UIScene::MakeImage("Masked", canvas, {600, 0, 100, 100});
  masked->gameObject()->AddComponent<Mask>();
  // Reaches from x 600 to 900, but the mask ends at 700: (650,50) hits it and (750,50) hits
  // nothing.
  UIScene::MakeImage("MaskedChild", masked->gameObject(), {0, 0, 300, 100});
  UIScene::MakeImage("Hidden", canvas, {0, 500, 100, 100})->gameObject()->SetActive(false);
  UIScene::MakeImage("Disabled", canvas, {0, 600, 100, 100})->SetEnabled(false);
  // Lies behind both Hidden and Disabled and spans their heights, so it can only win at (50,550)
  // and (50,650) if those two are skipped.
  UIScene::MakeImage("Under", canvas, {0, 500, 100, 200})
      ->gameObject()
      ->transform()
      ->SetAsFirstSibling();

  struct Case {
    Vector2 point;
    const char* top;
  };
  for (auto c : {Case{{150, 150}, "Front"}, Case{{60, 60}, "Child"}, Case{{20, 20}, "Back"},
                 Case{{260, 260}, "Overlay"}, Case{{650, 50}, "MaskedChild"}, Case{{750, 50}, ""},
                 Case{{50, 550}, "Under"}, Case{{50, 650}, "Under"}, Case{{1500, 900}, ""}})
    EXPECT_EQ(TopAt(c.point), c.top) << c.point.x << "," << c.point.y;

  Calls order;
  for (auto& r : EventSystem::current()->RaycastAll({120, 120}))
    order.push_back(r.gameObject->name());
  EXPECT_EQ(order, (Calls{"Front", "Child", "Back"}));

  // Overlay and Front overlap at (260,260), so the sorting order alone decides which is on top.
  topCanvas->GetComponent<Canvas>()->SetSortingOrder(-1);
  EXPECT_EQ(TopAt({260, 260}), "Front");
}

TEST(EventSystem, DragSendsBeginDragEndAndDropInOrderWithDeltas) {
  UIFixture s;
  Calls calls;
  UIScene::MakeImage("Piece", s.ui->canvas, {0, 0, 200, 200})
      ->gameObject()
      ->AddComponent<Recorder>(&calls);
  // Leaves a gap from x 200 to 250, so one step of the drag is over neither box.
  UIScene::MakeImage("Target", s.ui->canvas, {250, 0, 200, 200})
      ->gameObject()
      ->AddComponent<Recorder>(&calls);
  InputDriver input(s.h);
  // Four steps of 50 stop at x 150, 200, 250 and 300. The first already passes the threshold, the
  // second leaves Piece and the third enters Target. Piece took both press and drag, so its up
  // waits for the release.
  input.Drag({100, 100}, {300, 100}, 4);
  // Each frame: enter/exit for where the pointer is, then the drag.
  EXPECT_EQ(calls,
            (Calls{"Piece.Enter", "Piece.Down", "Piece.BeginDrag 50,0", "Piece.Drag 50,0",
                   "Piece.Exit", "Piece.Drag 50,0", "Target.Enter", "Piece.Drag 50,0",
                   "Piece.Drag 50,0", "Piece.Up", "Target.Drop", "Piece.EndDrag", "Target.Exit"}));

  // Under the 10 px threshold it stays a click.
  calls.clear();
  // The total move of (6,4) has a squared length of 52, below the 100 needed.
  input.Drag({100, 100}, {106, 104}, 2);
  EXPECT_EQ(calls, (Calls{"Piece.Enter", "Piece.Down", "Piece.Up", "Piece.Click", "Piece.Exit"}));
}

TEST(EventSystem, HoverEntersAndExitsOnlyBelowTheCommonParent) {
  UIFixture s;
  Calls calls;
  Image* panel = UIScene::MakeImage("Panel", s.ui->canvas, {0, 0, 400, 200});
  // The parent records too, which would reveal an extra exit and enter when the pointer goes from
  // one child to the other.
  panel->gameObject()->AddComponent<Recorder>(&calls);
  for (auto [name, x] : {std::pair{"Left", 0.0f}, std::pair{"Right", 200.0f}})
    UIScene::MakeImage(name, panel->gameObject(), {x, 0, 200, 200})
        ->gameObject()
        ->AddComponent<Recorder>(&calls);
  // A mouse can hover without a press.
  InputDriver mouse(s.h, InputDriver::Pointer::Mouse);
  mouse.Move({100, 100});
  mouse.Move({300, 100});
  // Over nothing, so everything entered is left, innermost first.
  mouse.Move({1000, 1000});
  EXPECT_EQ(calls, (Calls{"Left.Enter", "Panel.Enter", "Left.Exit", "Right.Enter", "Right.Exit",
                          "Panel.Exit"}));
}
