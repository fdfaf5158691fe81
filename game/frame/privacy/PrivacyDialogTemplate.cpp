/*
 * Builds the consent dialog in code: a canvas root, one panel, and on it the title, the linked
 * body text and the two buttons. Label makes every text, including the button captions, so all of
 * them pass through the phrase lookup and carry a TranslatedLabel. The controller goes on the root
 * last, once the objects it works with exist.
 */
#include "game/frame/privacy/PrivacyDialogTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/ui/DialogStyle.h"
#include "game/frame/privacy/PrivacyDialogController.h"
#include "game/frame/text/Phrases.h"
#include "game/frame/text/TranslatedLabel.h"

namespace game::frame {
namespace {

constexpr const char* kTitle = "用户协议与隐私政策";
// The link ids are a contract with PrivacyDialogController::HandleLinkClick, which knows only
// "privacy" and "agreement". A translation of this text has to keep both tags.
constexpr const char* kBody =
    "欢迎来到我们的学习乐园！在开始之前，请家长阅读并同意"
    "<link=\"agreement\">《用户协议》</link>和<link=\"privacy\">《隐私政策》</link>。"
    "我们只在您同意后收集必要的设备信息，用于改进游戏。";

using DialogStyle::Centred;
using DialogStyle::kInk;

engine::ui::Text* Label(std::string name, engine::GameObject* parent, engine::Vector2 position,
                        engine::Vector2 size, std::string text, int fontSize) {
  auto* label = Centred(std::move(name), parent, position, size)->AddComponent<engine::ui::Text>();
  label->SetText(Phrases::Say(text));
  label->gameObject()->AddComponent<TranslatedLabel>();  // English or Chinese, as chosen
  label->SetFontSize(fontSize);
  label->SetColor(kInk);
  return label;
}

void AddButton(std::string name, engine::GameObject* parent, engine::Vector2 position,
               std::string caption, engine::Color face, engine::Color ink) {
  // The 320 by 110 face leaves a margin of 10 on each side of the 300 by 90 caption.
  auto* obj = Centred(std::move(name), parent, position, {320, 110});
  obj->AddComponent<engine::ui::Image>()->SetColor(face);
  obj->AddComponent<engine::ui::Button>();
  auto* text = Label("Text", obj, {0, 0}, {300, 90}, std::move(caption), 40);
  text->SetColor(ink);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // With the caption out of hit testing, a press on the letters reaches the face image and so the
  // button.
  text->SetRaycastTarget(false);
}

}  // namespace

engine::GameObject* BuildPrivacyDialog() {
  auto* root = engine::ui::CreateCanvas("PrivacyDialog");
  root->GetComponent<engine::ui::Canvas>()->SetSortingOrder(100);  // above the hub
  root->AddComponent<engine::ui::CanvasGroup>();
  DialogStyle::ScaleFromFullHd(root);
  auto* panel = Centred("Panel", root, {0, 0}, {1100, 760});
  panel->AddComponent<engine::ui::Image>()->SetColor(DialogStyle::kPaper);

  auto* title = Label("TitleText", panel, {0, 300}, {1000, 90}, kTitle, 52);
  title->SetAlignment(engine::TextAnchor::MiddleCenter);
  title->SetRaycastTarget(false);
  // Unlike the title, the body stays a raycast target, since its links have to receive taps.
  Label("BodyText", panel, {0, 40}, {1000, 360}, kBody, 36);

  // Centres at 230 and -230 with a width of 320 put the faces at 70 to 390 and -390 to -70,
  // leaving a gap of 140 between agreeing and disagreeing.
  AddButton("AgreeBtn", panel, {230, -270}, "同意", DialogStyle::kMainFace, engine::Color::white());
  AddButton("DisagreeBtn", panel, {-230, -270}, "不同意", DialogStyle::kOtherFace, kInk);
  root->AddComponent<PrivacyDialogController>();
  return root;
}

}  // namespace game::frame
