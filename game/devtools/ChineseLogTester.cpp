/*
 * Logs one line on Start that joins Chinese text with the ASCII name of the console's manager.
 */
#include "game/devtools/ChineseLogTester.h"

#include <string>

#include "engine/console/LogConsole.h"
#include "engine/core/Log.h"

namespace game::devtools {

void ChineseLogTester::Start() {
  engine::Log::Info("【中文日志测试】你好，世界，" + std::string(engine::LogConsole::kManagerName) +
                    " 是否正确显示这条中文信息？");
}

}  // namespace game::devtools
