#pragma once
// The first scene's popup "ConfirmPopUp" that the update dialog drives: a
// title, a message and two buttons, under its own canvas.
//
//   engine::GameObject* popup = game::frame::CreateConfirmPopUp();
//   // Canvas/ConfirmPopUp/{TitleTxt, ContentTxt, ConfirmBtn/Label, CancelBtn/Label}
//   popup->SetActive(true);
#include "engine/core/GameObject.h"

namespace game::frame {

// `canvasName` names the popup's own canvas ("Canvas" in the first scene).
engine::GameObject* CreateConfirmPopUp(const char* canvasName = "Canvas");

}  // namespace game::frame
