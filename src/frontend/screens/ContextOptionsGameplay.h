#pragma once
// The gameplay page: difficulty and shared lives. Nothing is applied on leaving: a game reads both
// when it starts.
#include "frontend/screens/ContextMenu.h"

class ContextOptionsGameplay : public ContextMenu {
public:
    ContextOptionsGameplay();
};
