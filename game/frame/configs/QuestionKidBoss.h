#pragma once
// A four-choice question; `answer` names the right choice. No table of these
// is filed in the catalogue.
//
//   config.GetOrLoadConfigAsync<Configs::QuestionKidBoss>(onLoaded, onError);
//   auto question = config.GetFirstByField<Configs::QuestionKidBoss>("id", 1);
//   if (question) Ask(question->question, {question->a, question->b, question->c, question->d});
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct QuestionKidBossData {
  int id = 0;
  int type = 0;
  std::string question;
  std::string a;
  std::string b;
  std::string c;
  std::string d;
  std::string answer;

  static constexpr std::string_view Name = "QuestionKidBossData";
  static const RowFields<QuestionKidBossData>& Fields();
};

class QuestionKidBoss {
 public:
  using Row = QuestionKidBossData;
  static constexpr std::string_view Name = "QuestionKidBoss";

  IdMap<QuestionKidBossData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const QuestionKidBossData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<QuestionKidBossData>& QuestionKidBossData::Fields() {
  static const RowFields<QuestionKidBossData> fields{{"id", &QuestionKidBossData::id},
                                                     {"type", &QuestionKidBossData::type},
                                                     {"question", &QuestionKidBossData::question},
                                                     {"a", &QuestionKidBossData::a},
                                                     {"b", &QuestionKidBossData::b},
                                                     {"c", &QuestionKidBossData::c},
                                                     {"d", &QuestionKidBossData::d},
                                                     {"answer", &QuestionKidBossData::answer}};
  return fields;
}

}  // namespace Configs
