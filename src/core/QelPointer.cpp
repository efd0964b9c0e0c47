#include "core/Qel.h"

// Interim definition so that the services link before the engine object lands; the engine's own
// (strong) definition in Qel.cpp takes its place.
__attribute__((weak)) Qel* qel = nullptr;
