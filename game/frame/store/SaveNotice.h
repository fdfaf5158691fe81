#pragma once
// While the store cannot write, a small notice tells the child that progress
// is not saved yet, and the save is tried again every few seconds of real
// time; what is not saved stays in memory meanwhile.
//
//   game::frame::SaveNotice::Instance();   // made once with the store
//   bool shown = SaveNotice::Instance().IsShown();
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::frame {

class SaveNotice : public engine::Behaviour<SaveNotice> {
 public:
  static constexpr double kRetrySeconds = 5;  // real time: a paused game retries too
  static constexpr const char* kTextEnglish = "Your progress is not saved yet. Trying again...";
  static constexpr const char* kTextChinese = "进度暂未保存，正在重试……";

  // Made on first use on "__SaveNotice", which survives scene changes.
  static SaveNotice& Instance();
  // The notice's text in the chosen interface language.
  static std::string Text();

  bool IsShown() const;

  void Awake() override;
  void Update() override;

 private:
  void Show(bool on);
  void Build();

  static engine::Ref<SaveNotice> instance_;
  engine::Ref<engine::GameObject> canvas_;
  double nextRetry_ = 0;
};

}  // namespace game::frame
