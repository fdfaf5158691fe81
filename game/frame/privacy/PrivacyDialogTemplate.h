#pragma once
// The privacy dialog's template: its own overlay canvas with a title, a body
// text linking the two pages ("privacy", "agreement"), "AgreeBtn" and "DisagreeBtn".
//
//   engine::Templates::Register("Prefab/Common/PrivacyDialog", &BuildPrivacyDialog);
//   auto* dialog = engine::Templates::Instantiate("Prefab/Common/PrivacyDialog");
//   dialog->transform()->Find("Panel/AgreeBtn");
namespace engine {
class GameObject;
}

namespace game::frame {

engine::GameObject* BuildPrivacyDialog();

}  // namespace game::frame
