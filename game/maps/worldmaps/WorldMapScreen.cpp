#include "game/maps/worldmaps/WorldMapScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/shop/ShopManagerFull.h"

namespace game::maps {

using engine::Log;
using frame::PlaySounds;

bool WorldMapScreen::IsValidTap(const std::string& pressed, const std::string& released,
                                double seconds, float dx, float dy) {
  return pressed == released && seconds < kTapSeconds && std::fabs(dx) < kTapPixels &&
         std::fabs(dy) < kTapPixels;
}

engine::GameObject* WorldMapScreen::HitAt(engine::Camera* camera, engine::Vector3 screen,
                                          int layerMask) {
  if (!camera) return nullptr;
  const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  const engine::Vector3 eye = camera->transform()->position(), forward = camera->forward();
  engine::GameObject* best = nullptr;
  float bestDepth = std::numeric_limits<float>::infinity();
  // The overlaps come in the order they were made among equally near ones,
  // so `<=` lets a later one (a gate over the path) take the tap.
  for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll({world.x, world.y}, layerMask)) {
    const float depth = engine::Vector3::Dot(c->transform()->position() - eye, forward);
    if (depth <= bestDepth) {
      bestDepth = depth;
      best = c->gameObject();
    }
  }
  return best;
}

std::string WorldMapScreen::HitName(engine::Camera* camera, engine::Vector3 screen, int layerMask) {
  engine::GameObject* hit = HitAt(camera, screen, layerMask);
  return hit ? hit->name() : "";
}

void WorldMapScreen::ClickSound() {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
}

void WorldMapScreen::ClosePopup() {
  makniPopup = 0;
  if (frame::CheckInternetConnection* probe = frame::CheckInternetConnection::Instance())
    probe->StartRoutine(probe->ClosePopup());
}

void WorldMapScreen::BackKey() {
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
  if (makniPopup == 0) {
    if (PlaySounds::soundOn) PlaySounds::Play_Button_GoBack();
    engine::SceneManager::LoadScene(1);
  } else if (makniPopup == 1) {
    ClosePopup();
  }
}

void WorldMapScreen::RecordPress(engine::Vector3 screen) {
  released = false;
  startX = screen.x;
  vremeKlika = engine::Time::time();
  razlikaX = screen.x;
  razlikaY = screen.y;
  temp = nullptr;
  if (clickedItem.empty()) return;
  if (engine::GameObject* obj = engine::GameObject::Find(clickedItem)) {
    temp = obj;
    originalScale = obj->transform()->localScale();
    if (clickedItem == "Button_CheckOK") obj->transform()->SetLocalScale(originalScale * 1.2f);
  }
}

bool WorldMapScreen::RecordRelease(engine::Vector3 screen, const char* tag) {
  startX = endX = 0;
  razlikaX = screen.x - razlikaX;
  razlikaY = screen.y - razlikaY;
  if (engine::GameObject* pressed = temp.Get()) pressed->transform()->SetLocalScale(originalScale);
  temp = nullptr;
  const double held = engine::Time::time() - vremeKlika;
  const bool same = clickedItem == releasedItem, timeOk = held < kTapSeconds;
  const bool xOk = std::fabs(razlikaX) < kTapPixels, yOk = std::fabs(razlikaY) < kTapPixels;
  lastTapValid = same && timeOk && xOk && yOk;
  auto word = [](bool b) { return b ? "True" : "False"; };
  char line[256];
  std::snprintf(line, sizeof line,
                "%s 点击有效性判断 - sameItem: %s, timeValid: %s (%.3fs), moveXValid: %s (%.1fpx), "
                "moveYValid: %s (%.1fpx), isValidClick: %s",
                tag, word(same), word(timeOk), held, word(xOk), razlikaX, word(yOk), razlikaY,
                word(lastTapValid));
  Log::Info(line);
  return lastTapValid;
}

bool WorldMapScreen::ComputeLimits(const char* tag) {
  engine::Camera* camera = engine::Camera::main();
  engine::GameObject *left = levo.Get(), *right = desno.Get();
  if (!camera || !left || !right) {
    Log::Warning(std::string(tag) + " 边界标记或主摄像机缺失，使用默认边界");
    return false;
  }
  const float w = camera->orthographicSize() * camera->aspect();
  const float lx = left->transform()->position().x, rx = right->transform()->position().x;
  levaGranica = lx + w;
  desnaGranica = rx - w;
  char line[256];
  std::snprintf(line, sizeof line,
                "%s 边界计算: levo.x=%g, desno.x=%g, camWidth=%g, levaGranica=%g, desnaGranica=%g",
                tag, lx, rx, w, levaGranica, desnaGranica);
  Log::Info(line);
  return true;
}

void WorldMapScreen::ClampCameraX() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vector3 p = camera->transform()->position();
  // With a map narrower than the view the limits cross: the left one holds.
  p.x = std::max(levaGranica, std::min(p.x, desnaGranica));
  camera->transform()->SetPosition(p);
}

void WorldMapScreen::FocusCamera(const char* tag) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    Log::Warning(std::string(tag) + " 未找到主摄像机，无法聚焦");
    return;
  }
  engine::GameObject* target =
      engine::GameObject::Find(std::to_string(frame::StagesParser::worldToFocus));
  if (!target) return;
  engine::Vector3 p = camera->transform()->position();
  p.x = target->transform()->position().x;
  camera->transform()->SetPosition(p);
  ClampCameraX();
}

engine::Routine WorldMapScreen::checkConnectionForLoginButton() {
  frame::CheckInternetConnection* probe = frame::CheckInternetConnection::Instance();
  if (!probe) {
    Log::Warning("[WorldMap] 未找到网络检测组件");
    co_return;
  }
  const bool online = co_await probe->LatestOnline();
  probe = frame::CheckInternetConnection::Instance();
  if (!probe) co_return;
  if (online) {
    shop::ShopManagerFull::ShopInicijalizovan = false;
    ClickSound();
  } else {
    probe->openPopup();
  }
}

bool WorldMapScreen::PointerDown() {
  if (engine::Input::touchCount() > 0)
    return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  return engine::Input::GetMouseButtonDown(0);
}

bool WorldMapScreen::PointerHeld() {
  if (engine::Input::touchCount() > 0) {
    const auto phase = engine::Input::GetTouch(0).phase;
    return phase == engine::TouchPhase::Moved || phase == engine::TouchPhase::Stationary ||
           phase == engine::TouchPhase::Began;
  }
  return engine::Input::GetMouseButton(0);
}

bool WorldMapScreen::PointerUp() {
  if (engine::Input::touchCount() > 0) {
    const auto phase = engine::Input::GetTouch(0).phase;
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
  }
  return engine::Input::GetMouseButtonUp(0);
}

engine::Vector3 WorldMapScreen::PointerPosition() {
  if (engine::Input::touchCount() > 0) {
    const auto p = engine::Input::GetTouch(0).position;
    return {p.x, p.y, 0};
  }
  return engine::Input::mousePosition();
}

}  // namespace game::maps
