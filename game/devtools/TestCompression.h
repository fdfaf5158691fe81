#pragma once
// A developer placeholder without behaviour.
#include "engine/core/Component.h"

namespace game::devtools {

class TestCompression : public engine::Behaviour<TestCompression> {};

}  // namespace game::devtools
