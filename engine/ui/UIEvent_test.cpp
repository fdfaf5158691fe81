/*
 * Cloning a popup together with its button shows which listeners travel: the persistent one calls
 * the cloned Popup, while the runtime one fires only from the original button.
 */
#include "engine/ui/UIEvent.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::Harness;
using engine::testing::UIScene;

namespace {

class Popup : public Behaviour<Popup> {
 public:
  int closes = 0;
  void Close() { ++closes; }
  // Close is registered by name so that CallByName can find it; Open is not, which the last press
  // relies on.
  static void DeclareMethods(MethodTable& t) { t.Add("Close", &Popup::Close); }
};

}  // namespace

TEST(UIEvent, PersistentListenersFollowACloneRuntimeOnesStayBehind) {
  Harness h;
  h.Launch();
  UIScene ui;
  GameObject* popup = CreateUIObject("Popup", ui.canvas);
  auto* original = popup->AddComponent<Popup>();
  Button* ok = UIScene::MakeButton("OkButton", popup, {0, 0, 100, 50});
  ok->onClick.AddPersistentListener(original, "Close");
  int runtime = 0;
  auto id = ok->onClick.AddListener([&] { ++runtime; });

  // Button and target are cloned together, so the listener's Ref can be remapped to the copy's
  // Popup.
  GameObject* copy = Instantiate(popup, ui.canvas->transform());
  copy->transform()->Find("OkButton")->gameObject()->GetComponent<Button>()->Press();
  EXPECT_EQ(copy->GetComponent<Popup>()->closes, 1);
  EXPECT_EQ(original->closes, 0);
  EXPECT_EQ(runtime, 0);

  ok->Press();
  EXPECT_EQ(original->closes, 1);
  EXPECT_EQ(runtime, 1);
  ok->onClick.RemoveListener(id);
  ok->onClick.RemoveAllListeners();  // runtime ones only
  ok->Press();
  EXPECT_EQ(original->closes, 2);
  EXPECT_EQ(runtime, 1);

  // Close is still attached, so this press calls it too, besides logging the missing Open.
  ok->onClick.AddPersistentListener(original, "Open");
  ok->Press();
  EXPECT_TRUE(h.LogContains("Popup has no method Open", LogLevel::Error));
}
