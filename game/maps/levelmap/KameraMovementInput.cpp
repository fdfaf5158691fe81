// The island map's pointer and back key, in the frame's order: back key,
// pinch, drag with inertia, release with the tap.
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/configs/PreloadManager.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/shop/ShopManagerFull.h"
#include "game/maps/worldmaps/WorldMapScreen.h"

namespace game::maps {

namespace {

// The interface camera first, then the map's camera.
std::string RaycastFunction(engine::Vector3 screen) {
  // An interface hit returns at once, so whatever lies behind a button or popup on the map is not
  // reported. Only an empty name lets the map's camera try, with the same mask.
  const int mask = engine::Physics2D::DefaultRaycastLayers;
  if (engine::GameObject* gui = engine::GameObject::Find("GUICamera"))
    if (auto* camera = gui->GetComponent<engine::Camera>())
      if (std::string hit = WorldMapScreen::HitName(camera, screen, mask); !hit.empty()) return hit;
  return WorldMapScreen::HitName(engine::Camera::main(), screen, mask);
}

float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Pixels per second for one finger. With no time step the move counts as one frame at 60 frames a
// second, which avoids a division by zero: 3 pixels give 180, and no move gives 0.
float Speed(const engine::Touch& touch) {
  float distance = Length(touch.deltaPosition);
  if (touch.deltaTime <= 0) return distance > 0 ? distance * 60.0f : 0.0f;
  return distance / touch.deltaTime;
}

engine::Vector3 At(const engine::Ref<engine::GameObject>& obj) {
  engine::GameObject* o = obj.Get();
  return o ? o->transform()->position() : engine::Vector3{};
}

}  // namespace

// The order carries state within one frame: PinchStep sets zoom before DragStep tests it, and
// DragStep records the press that ReleaseStep compares with.
void KameraMovement::Update() {
  BackKeyStep();
  PinchStep();
  DragStep();
  ReleaseStep();
}

void KameraMovement::BackKeyStep() {
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
  // Copied first because BackKey moves makniPopup on, while the switch below needs the state in
  // which the key was pressed.
  int state = makniPopup;
  BackAction action = BackKey();
  if (action == BackAction::LeaveMap) {
    LeaveForWorlds();
    return;
  }
  if (action != BackAction::Nothing && action != BackAction::CloseCheck &&
      action != BackAction::BackToTv && frame::PlaySounds::soundOn)
    frame::PlaySounds::Play_Button_GoBack();
  // The state itself is already settled by BackKey, so the cases do the visible closing. A state
  // without a case, such as 0 or 3, changes nothing on screen here.
  switch (state) {
    case 1:
      ClosePopup("MISSION HOLDER/AnimationHolderGlavni");
      ocistiMisije();
      prejasiTelevizor = false;
      break;
    case 2: ClosePopup("UNLOCK HOLDER/AnimationHolderGlavni"); break;
    case 4: ClosePopup("WATCH VIDEO HOLDER/AnimationHolderGlavni"); break;
    case 5:
      if (auto* shop = shop::ShopManagerFull::ShopObject.Get()) shop->SkloniShop();
      break;
    case 7: CollectReward(); break;
    case 8: case 9: CloseNoConnection(); break;
    default: break;
  }
}

void KameraMovement::PinchStep() {
  engine::Camera* camera = engine::Camera::main();
  if (engine::Input::touchCount() == 2) {
    // Stays true when one finger lifts, since EndPinch needs a touch count of 0. DragStep is held
    // off meanwhile, so the finger left behind can't drag the map.
    zoom = true;
    engine::Touch t0 = engine::Input::GetTouch(0), t1 = engine::Input::GetTouch(1);
    if (!camera || t0.phase != engine::TouchPhase::Moved || t1.phase != engine::TouchPhase::Moved ||
        makniPopup != 0)
      return;
    pomeriKameruUGranice = false;
    // The gap between the fingers now; prev is the same gap with each finger's last move taken
    // off. Fingers at x 100 and 300 that moved by -10 and 10 went from 180 to 200.
    engine::Vector2 cur{t0.position.x - t1.position.x, t0.position.y - t1.position.y};
    engine::Vector2 prev{(t0.position.x - t0.deltaPosition.x) - (t1.position.x - t1.deltaPosition.x),
                         (t0.position.y - t0.deltaPosition.y) - (t1.position.y - t1.deltaPosition.y)};
    camera->SetOrthographicSize(
        PinchSize(camera->orthographicSize(), Length(prev), Length(cur), Speed(t0), Speed(t1)));
  } else if (engine::Input::touchCount() == 0 && zoom) {
    EndPinch();
  }
}

void KameraMovement::EndPinch() {
  engine::Camera* camera = engine::Camera::main();
  zoom = false;
  if (!camera || !doleLevo || !doleDesno || !goreLevo || !goreDesno) return;
  // A zoomed-out view may show past the picture's edge: ease it back inside.
  auto correct = [&](float cornerX, bool pastEdge, engine::Vector3 bottom, engine::Vector3 bottomCorner,
                     engine::Vector3 top, engine::Vector3 topCorner) {
    if (!pastEdge) return;
    pomeriKameruUGranice = true;
    // With the corner at (-10, -20), a view whose bottom left is (-12, -21) gives an offset of (2,
    // 1); with its bottom at -18 the offset is (2, 0). A top corner below the view's top replaces
    // this result, so the top wins when both overhang.
    engine::Vector3 offset = bottomCorner.y > bottom.y ? bottomCorner - bottom
                                                       : engine::Vector3{cornerX - bottom.x, 0, 0};
    if (topCorner.y < top.y) offset = topCorner - top;
    offset.z = 0;
    StartRoutine(PostaviKameruUGranice(offset));
  };
  engine::Vector3 e00 = camera->ViewportToWorldPoint({0, 0, 0});
  engine::Vector3 e01 = camera->ViewportToWorldPoint({0, 1, 0});
  correct(At(doleLevo).x, At(doleLevo).x > e00.x, e00, At(doleLevo), e01, At(goreLevo));
  engine::Vector3 e10 = camera->ViewportToWorldPoint({1, 0, 0});
  engine::Vector3 e11 = camera->ViewportToWorldPoint({1, 1, 0});
  correct(At(doleDesno).x, At(doleDesno).x < e10.x, e10, At(doleDesno), e11, At(goreDesno));
  engine::Vector3 dl = At(doleLevo), dd = At(doleDesno), gd = At(goreDesno);
  // The new size changes how far the centre may go, so the limits must be renewed before the next
  // drag calls Clamp.
  ComputeBounds({dl.x, dl.y}, {dd.x, dd.y}, {gd.x, gd.y}, camera->orthographicSize(), camera->aspect());
}

engine::Routine KameraMovement::PostaviKameruUGranice(engine::Vector3 offset) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) co_return;
  engine::Vector3 target = camera->transform()->position() + offset;
  // t grows by twice the frame time, so the ease lasts about half a second. Each frame covers the
  // fraction t of what is left, which makes it start slowly and speed up.
  for (float t = 0; t < 1; t += 2 * static_cast<float>(engine::Time::deltaTime())) {
    if (!(camera = engine::Camera::main())) co_return;
    engine::Vector3 p = camera->transform()->position();
    camera->transform()->SetPosition(p + (target - p) * t);
    co_await engine::NextFrame{};
  }
}

void KameraMovement::DragStep() {
  if (zoom) return;
  engine::Camera* camera = engine::Camera::main();
  engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    pomeriKameruUGranice = released = false;
    clickedItem = RaycastFunction(pointer);
    trajanjeKlika = engine::Time::time();
    pressAt = dragFrom = pointer;
  } else if (engine::Input::GetMouseButton(0) && makniPopup == 0 && camera) {
    float size = camera->orthographicSize();
    // Pixels become world units in step with the zoom: at size 7, 50 pixels give 1 unit. dragFrom
    // advances every frame, so the value left at release is the last frame's move, and the inertia
    // starts from it.
    pomerajX = size * (pointer.x - dragFrom.x) / 350;
    pomerajY = size * (pointer.y - dragFrom.y) / 350;
    if (pomerajX != 0 || pomerajY != 0) moved = true;
    engine::Vector3 p = camera->transform()->position();
    camera->transform()->SetPosition(Clamp({p.x - pomerajX, p.y - pomerajY, p.z}));
    dragFrom = pointer;
  } else if (released && std::fabs(pomerajX) > 0.0001f && camera) {
    engine::Vector3 p = camera->transform()->position();
    // Near an edge the first inertia step turns into a small bounce away from it.
    if (bounce) {
      // The step is subtracted from the position, so -0.04 at the left edge moves the camera
      // right. One edge is handled, x before y; away from the edges bounce stays set for a later
      // step.
      bool edge = true;
      if (p.x <= levaGranica + 0.25f) pomerajX = -0.04f;
      else if (p.x >= desnaGranica - 0.25f) pomerajX = 0.04f;
      else if (p.y <= donjaGranica + 0.25f) pomerajY = -0.04f;
      else if (p.y >= gornjaGranica - 0.25f) pomerajY = 0.04f;
      else edge = false;
      if (edge) bounce = false;
    }
    p = {p.x - pomerajX, p.y - pomerajY, p.z};
    // The step loses 8 percent a frame: one of 0.1 falls below the 0.0001 threshold after 83
    // frames.
    pomerajX *= 0.92f;
    pomerajY *= 0.92f;
    camera->transform()->SetPosition(Clamp(p));
  }
}

void KameraMovement::ReleaseStep() {
  if (!engine::Input::GetMouseButtonUp(0)) return;
  // A drag arms the inertia, yet the release still goes on to the tap test, so a slight wobble of
  // the finger need not cost the tap.
  if (moved) {
    moved = false;
    released = bounce = true;
  }
  engine::Vector3 pointer = engine::Input::mousePosition();
  std::string releasedItem = RaycastFunction(pointer);
  engine::Log::Info("触发点击事件");
  frame::PreloadManager::Instance().PreloadStoryBookByIdAsync(
      1, [] { engine::Log::Info("绘本#1资源预加载完成"); }, nullptr);
  engine::Vector2 offset{pointer.x - pressAt.x, pointer.y - pressAt.y};
  if (IsTap(clickedItem, releasedItem, engine::Time::time() - trajanjeKlika, offset))
    Dispatch(releasedItem);
}

void KameraMovement::LeaveForWorlds() {
  // Zero is what UnlockBonus and OfferBonus test for as no remembered position, so an old place is
  // not carried to the next map.
  frame::StagesParser::pozicijaMajmuncetaNaMapi = {};
  frame::StagesParser::worldToFocus = frame::StagesParser::currSetIndex;
  if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_Button_GoBack();
  StartRoutine(LoadIsland("All Maps"));
}

}  // namespace game::maps
