/*
 * Drives SdlInput with handmade SDL events and checks what game code would then see through Input.
 * The fixture runs whole frames in the order a main loop needs: events, EndOfEvents, then an
 * engine step that makes the queued input visible. Expected positions follow from its sizes, where
 * one window pixel is two screen pixels and y is flipped.
 */
#include "engine/frontend/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// SDL events made by hand: the translation needs no video driver.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that matches the type may be filled.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  // One touch device for all, so fingers differ by fingerId alone.
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Wheel(float notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // Handle reads preciseY; the zeroed direction means a normal wheel, so positive is up.
  e.wheel.preciseY = notches;
  e.wheel.y = static_cast<Sint32>(notches);
  return e;
}

// A window half the size of a 400 x 200 screen.
struct InputFixture {
  Harness h;
  SdlInput sdl;
  InputFixture() {
    h.Launch();
    sdl.SetSizes({200, 100}, {400, 200});
  }
  InputService& input() { return h.engine().Service<InputService>(); }
  // One frame: the events, the end of them, the step.
  void Frame(std::initializer_list<SDL_Event> events = {}) {
    // Handle's result is dropped here, so the close request is tested by calling Handle directly.
    for (const SDL_Event& e : events) sdl.Handle(e, input());
    sdl.EndOfEvents(input());
    h.Step();
  }
  std::vector<int> Ids() const {
    // Ids come in the order the service lists its touches, not sorted.
    std::vector<int> ids;
    for (const Touch& t : Engine::Current().Service<InputService>().touches())
      ids.push_back(t.fingerId);
    return ids;
  }
};

}  // namespace

TEST(SdlInput, TheLeftButtonIsTheMouseAndTouchZero) {
  InputFixture f;
  f.Frame({Mouse(SDL_MOUSEBUTTONDOWN, 49, 24)});  // a quarter in from the top left
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::mousePresent());
  // The pixel's centre is (49.5, 24.5), which doubles to (99, 49), and y becomes 200 - 49 = 151.
  EXPECT_EQ(Input::mousePosition(), (Vector3{99, 151, 0}));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  f.Frame({Mouse(SDL_MOUSEMOTION, 59, 24)});
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Ten window pixels to the right are twenty on the screen.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 0}));

  f.Frame({Mouse(SDL_MOUSEBUTTONUP, 59, 24)});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch was still listed in its last frame, and it takes one more step to go.
  f.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Mouse events SDL makes up from fingers are left out: fingers come as touches.
  f.Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The other buttons are the mouse's alone.
  f.Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(SdlInput, FingersAreTouchesWithTheLowestFreeIds) {
  InputFixture f;
  f.Frame({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f)});
  EXPECT_EQ(f.Ids(), (std::vector<int>{0, 1}));
  // 0.25 * 400 = 100 across and (1 - 0.25) * 200 = 150 up.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 150}));  // normalised, y down
  f.Frame({Finger(SDL_FINGERUP, 77, 0.25f, 0.25f)});
  // Finger 78 keeps id 1 after 77 lifts, so the new finger gets 0 but is listed after the older
  // touch.
  f.Frame({Finger(SDL_FINGERDOWN, 79, 0.75f, 0.75f), Finger(SDL_FINGERMOTION, 78, 0.6f, 0.5f)});
  EXPECT_EQ(f.Ids(), (std::vector<int>{1, 0}));  // 0 is free again
  // GetTouch takes a place in the list, not an id: place 0 holds finger 78, which moved.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // With a finger on 0, the mouse's touch takes the next free id.
  f.Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
  EXPECT_EQ(f.Ids(), (std::vector<int>{1, 0, 2}));
  // An unknown finger lifting or moving changes nothing.
  f.Frame({Finger(SDL_FINGERUP, 5, 0, 0), Finger(SDL_FINGERMOTION, 6, 0, 0)});
  EXPECT_EQ(f.Ids(), (std::vector<int>{1, 0, 2}));
}

TEST(SdlInput, BackKeysTypingAndTheCloseRequest) {
  struct Case {
    SDL_Event down, up;
  };
  for (Case c : {Case{Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE)},
                 Case{Key(SDL_KEYDOWN, SDLK_AC_BACK), Key(SDL_KEYUP, SDLK_AC_BACK)},
                 Case{Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_X1),
                      Mouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_X1)}}) {
    InputFixture f;
    // Press and release arrive in one frame, and both must still be seen.
    f.Frame({c.down, c.up});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << c.down.type;
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << c.down.type;
  }

  InputFixture f;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "héllo");
  // The H key itself queues no text; its letter comes from the text event. Backspace and Return
  // add their own characters.
  f.Frame({Key(SDL_KEYDOWN, SDLK_h), text, Key(SDL_KEYDOWN, SDLK_BACKSPACE),
           Key(SDL_KEYDOWN, SDLK_BACKSPACE, true), Key(SDL_KEYDOWN, SDLK_RETURN)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::H));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
  EXPECT_EQ(Input::inputString(), "héllo\b\b\n");  // a held key repeats in text only

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(f.sdl.Handle(quit, f.input()));
  EXPECT_TRUE(f.sdl.Handle(close, f.input()));
  EXPECT_FALSE(f.sdl.Handle(Key(SDL_KEYDOWN, SDLK_q), f.input()));
}

TEST(SdlInput, AWheelNotchIsAShortPinchRoundTheMouse) {
  InputFixture f;
  // Pixel (99, 49) maps to 99.5 * 2 = 199 and 200 - 49.5 * 2 = 101, the centre expected below.
  f.Frame({Mouse(SDL_MOUSEMOTION, 99, 49)});  // the screen's centre
  auto distance = [] {
    return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
  };

  // This frame only puts the fingers down at the starting distance; the notch waits for the next
  // one.
  f.Frame({Wheel(1)});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(distance(), SdlInput::kPinchStart);
  EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) / 2, (Vector2{199, 101}));
  // The waiting notch and this one are applied together, so the distance is scaled twice in one
  // move.
  f.Frame({Wheel(1)});  // a second notch while the fingers are down
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(distance(),
                  SdlInput::kPinchStart * SdlInput::kPinchPerNotch * SdlInput::kPinchPerNotch);
  // No notches came, so the pinch ends.
  f.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  f.Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // A new pinch starts from 200 again, not from the last distance. The empty frame after it
  // applies the stored notch: 200 / 1.15 is about 173.9.
  f.Frame({Wheel(-1)});
  f.Frame();
  EXPECT_FLOAT_EQ(distance(), SdlInput::kPinchStart / SdlInput::kPinchPerNotch);  // down: together
}
