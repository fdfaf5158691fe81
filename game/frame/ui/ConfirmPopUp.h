#pragma once
// The first scene's popup "ConfirmPopUp" that the update dialog drives: a
// title, a message and two buttons, under its own canvas.
//
//   engine::GameObject* popup = game::frame::CreateConfirmPopUp();
//   // Canvas/ConfirmPopUp/{TitleTxt, ContentTxt, ConfirmBtn/Label, CancelBtn/Label}
//   popup->SetActive(true);
#include "engine/core/GameObject.h"

namespace game::frame {

engine::GameObject* CreateConfirmPopUp();

}  // namespace game::frame
