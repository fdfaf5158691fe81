// Dragging 2D items with the finger onto zones that take them by category.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/lessons/core/DragItem2D.h"
#include "game/lessons/core/DropZone2D.h"

namespace MathGame::Core {
namespace {

// A launched scene with a main camera at z -10, plus builders for items and zones whose callbacks
// write to `events` in the order they fire. Tests read that list to tell a take from a rejection.
struct Board {
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
  engine::Camera* cam = nullptr;
  std::vector<std::string> events;

  Board() {
    h.RegisterScene("Board", 0, [](engine::Scene&) {});
    h.Launch();
    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    cam = camObj->AddComponent<engine::Camera>();
  }
  DragItem2D* Item(const char* name, engine::Vector3 at, const std::string& key) {
    auto* obj = engine::GameObject::Create(name);
    obj->transform()->SetPosition(at);
    obj->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    auto* item = obj->AddComponent<DragItem2D>();
    item->categoryKey = key;
    item->onRejected = [this](DragItem2D* it) { events.push_back("rejected " + it->name()); };
    return item;
  }
  DropZone2D* Zone(const char* name, engine::Vector2 at, const std::string& key) {
    auto* obj = engine::GameObject::Create(name);
    obj->transform()->SetPosition(at);
    auto* box = obj->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.5f, 1.5f});
    box->SetIsTrigger(true);
    auto* zone = obj->AddComponent<DropZone2D>();
    zone->acceptKey = key;
    // The lambda keeps the `name` pointer, not a copy of the text, so callers must pass a string
    // that outlives the zone, such as a literal.
    zone->onDropped = [this, name](DragItem2D* it) {
      events.push_back(std::string(name) + " took " + it->name());
    };
    return zone;
  }
  engine::Vector2 Screen(engine::Vector3 world) const {
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

// An empty zone key takes everything, but an empty item key fits only an empty zone key. Each case
// gets a fresh board, so events and logs do not carry over.
TEST(DragDrop2D, AZoneTakesItemsOfItsKeyOrAnyItemWithAnEmptyKeyAndLetterCaseCounts) {
  struct Case {
    std::string itemKey, zoneKey;
    bool taken;
  } cases[] = {{"fruit", "fruit", true},  {"fruit", "", true},     {"", "", true},
               {"fruit", "Fruit", false}, {"toy", "fruit", false}, {"", "fruit", false}};
  for (const auto& c : cases) {
    Board b;
    DragItem2D* item = b.Item("Item", {-3, 2, 0}, c.itemKey);
    b.Zone("Bin", {3, -2}, c.zoneKey);
    b.h.Step();
    b.input.Drag(b.Screen({-3, 2, 0}), b.Screen({3, -2, 0}), 10, 10);
    EXPECT_FALSE(item->isDragging);
    // Each update closes 35% of the gap, so even from 6 units away 12 updates leave 6 * 0.65^12,
    // about 0.034, which is within the tolerance.
    EXPECT_NEAR(item->transform()->position().x, 3, 0.05f);  // followed the finger
    if (c.taken) {
      // The zone can take the item on contact and again at the release, so only the first event is
      // compared.
      ASSERT_FALSE(b.events.empty()) << c.itemKey << "/" << c.zoneKey;
      EXPECT_EQ(b.events.front(), "Bin took Item");
      EXPECT_TRUE(b.h.LogContains("[DropZone2D] 接收 Item -> Bin, key=" + c.zoneKey));
    } else {
      // Exactly one rejection is expected, since the item reports it at the release and not while
      // it is dragged over the zone.
      EXPECT_EQ(b.events, std::vector<std::string>{"rejected Item"}) << c.itemKey;
      EXPECT_TRUE(b.h.LogContains("[DropZone2D] 拒绝 Item -> Bin, itemKey=" + c.itemKey +
                                  ", acceptKey=" + c.zoneKey));
      EXPECT_TRUE(b.h.LogContains("[DragItem2D] 触碰到投放区但被拒绝 Item"));
    }
  }
}

// The bin's nearest corner is (2.25, -1.25), about 2.6 units from the release point, so no zone is
// found and onRejected stays quiet.
TEST(DragDrop2D, LettingGoAwayFromEveryZoneOnlyEndsTheDragAndTheItemStaysThere) {
  Board b;
  DragItem2D* item = b.Item("Item", {-3, 2, 0}, "fruit");
  b.Zone("Bin", {3, -2}, "toy");
  b.h.Step();
  b.input.Drag(b.Screen({-3, 2, 0}), b.Screen({0, 0, 0}), 8, 12);
  EXPECT_TRUE(b.events.empty());
  EXPECT_TRUE(b.h.LogContains("[DragItem2D] 开始拖拽 Item, key=fruit"));
  EXPECT_TRUE(b.h.LogContains("[DragItem2D] 结束拖拽 Item"));
  EXPECT_FALSE(b.h.LogContains("触碰到投放区"));
  // Further frames would expose a snap back or a drag that had not ended.
  b.h.Step(5);
  EXPECT_NEAR(item->transform()->position().x, 0, 0.05f);
  EXPECT_NEAR(item->transform()->position().y, 0, 0.05f);
}

// The zones span x 2.25 to 3.75 and 2.45 to 3.95, so a release at 3.1 lies in both. The refusal by
// Toys does not end the search, and the take by Fruit returns before onRejected can run.
TEST(DragDrop2D, OverTwoZonesTheFirstRefusesTheSecondTakesAndNothingIsRejected) {
  Board b;
  b.Item("Item", {-3, 2, 0}, "fruit");
  b.Zone("Toys", {3, -2}, "toy");
  b.Zone("Fruit", {3.2f, -2}, "fruit");
  b.h.Step();
  b.input.Drag(b.Screen({-3, 2, 0}), b.Screen({3.1f, -2, 0}), 10, 10);
  ASSERT_FALSE(b.events.empty());
  for (const auto& e : b.events) EXPECT_EQ(e, "Fruit took Item");
  EXPECT_TRUE(b.h.LogContains("[DropZone2D] 拒绝 Item -> Toys"));
}

TEST(DragDrop2D, AZoneTakesAnItemAsSoonAsItIsDraggedInBeforeTheRelease) {
  Board b;
  DragItem2D* item = b.Item("Item", {-3, 2, 0}, "fruit");
  b.Zone("Bin", {3, -2}, "fruit");
  b.h.Step();
  b.input.Press(b.Screen({-3, 2, 0}));
  // The pointer arrives at i = 10 and the other ten moves hold it there, giving the eased item
  // time to catch up.
  for (int i = 1; i <= 20; ++i)
    b.input.Move(engine::Vector2::Lerp(b.Screen({-3, 2, 0}), b.Screen({3, -2, 0}),
                                       std::min(1.0f, i / 10.0f)));
  EXPECT_TRUE(item->isDragging);
  // A single entry shows that staying inside the zone does not repeat the take on each frame.
  EXPECT_EQ(b.events, std::vector<std::string>{"Bin took Item"});
  b.input.Release();
  EXPECT_EQ(b.events.size(), 2u);  // asked again at the release, as it is still there
}

// `draggable` is checked on the press alone. The release still runs the zone test, and it does so
// at the item's own position, not where the finger ended.
TEST(DragDrop2D, AnItemThatIsNotDraggableStaysButItsReleaseStillAsksTheZonesUnderIt) {
  Board b;
  DragItem2D* item = b.Item("Item", {3, -2, 0}, "toy");
  item->draggable = false;
  b.Zone("Bin", {3, -2}, "fruit");
  b.h.Step(3);
  b.events.clear();  // the zone saw the item on contact
  b.input.Drag(b.Screen({3, -2, 0}), b.Screen({-3, 2, 0}), 6, 4);
  EXPECT_EQ(item->transform()->position(), (engine::Vector3{3, -2, 0}));
  EXPECT_EQ(b.events, std::vector<std::string>{"rejected Item"});
}

}  // namespace
}  // namespace MathGame::Core
