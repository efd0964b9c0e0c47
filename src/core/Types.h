#pragma once
// The engine's integer and float names; they live in the platform layer, the lowest one.
#include "platform/BaseTypes.h"
