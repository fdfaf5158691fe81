/*
 * Copies one renderer's shared material to another on request; both objects are looked up anew at
 * each call, so nothing is kept between calls.
 */
#include "game/runner/scenery/ChangeWorldBgd.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace game::runner::scenery {

void ChangeWorldBgd::DeclareMethods(engine::MethodTable& t) {
  t.Add("ChangeBgd", &ChangeWorldBgd::ChangeBgd);
}

void ChangeWorldBgd::ChangeBgd() {
  auto* cam = engine::Camera::main();
  auto* bgd = cam ? cam->transform()->Find("Background") : nullptr;
  auto* temp = engine::GameObject::Find("TempBgd");
  auto* to = bgd ? bgd->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  auto* from = temp ? temp->GetComponent<engine::Renderer>() : nullptr;
  // One check covers a missing camera, object or renderer, since each lookup above passes null on;
  // the background then keeps its material.
  if (!to || !from) {
    engine::Log::Warning("[ChangeWorldBgd] no \"Background\" or \"TempBgd\" renderer");
    return;
  }
  to->SetSharedMaterial(from->sharedMaterial());
}

}  // namespace game::runner::scenery
