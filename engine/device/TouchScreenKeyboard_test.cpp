// The on-screen keyboard as the window and the tests feed it: typed text per
// frame, deleting, finishing, and only one keyboard taking text at a time.
#include "engine/device/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"

namespace engine {
namespace {

using Status = TouchScreenKeyboard::Status;

struct KeyboardTest : ::testing::Test {
  KeyboardTest() {
    h.RegisterScene("Empty", 0, [](Scene&) {});
    h.Launch();
  }
  testing::Harness h;
  testing::InputDriver input{h};
};

TEST_F(KeyboardTest, TypedTextEditsTheOpenKeyboardUntilEnterFinishesIt) {
  auto keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboard::Type::EmailAddress);
  EXPECT_TRUE(TouchScreenKeyboard::visible());
  input.Type("mia@");
  input.Type("xx\b\bzoo.orgé😀\b");
  EXPECT_EQ(keyboard->text(), "mia@zoo.orgé");
  EXPECT_EQ(keyboard->status(), Status::Visible);
  input.Type("\t\n later");
  EXPECT_EQ(keyboard->status(), Status::Done);
  EXPECT_EQ(keyboard->text(), "mia@zoo.orgé");
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  input.Type("more");
  EXPECT_EQ(keyboard->text(), "mia@zoo.orgé") << "a finished keyboard takes no more";
}

TEST_F(KeyboardTest, ANewKeyboardTakesTheFocusAndLettingGoClosesIt) {
  auto first = TouchScreenKeyboard::Open("a");
  auto second = TouchScreenKeyboard::Open();
  EXPECT_EQ(first->status(), Status::LostFocus);
  input.Type("b");
  EXPECT_EQ(first->text(), "a");
  EXPECT_EQ(second->text(), "b");
  second.reset();
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  input.Type("c");  // nobody listens; nothing breaks
  auto third = TouchScreenKeyboard::Open();
  third->Close();
  EXPECT_EQ(third->status(), Status::Canceled);
  EXPECT_FALSE(TouchScreenKeyboard::visible());
}

}  // namespace
}  // namespace engine
