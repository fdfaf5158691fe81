#include "engine/testing/Harness.h"
