#pragma once
// Components, transforms and game objects come as one unit: include this (or
// GameObject.h) to write a component.
#include "engine/core/ComponentBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
