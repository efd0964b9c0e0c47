#pragma once
// The language choice of the first start: one flag per language on dark blue, English at the top.
// Only a click on a flag leaves it.
#include "frontend/screens/ContextMenu.h"

class ContextLanguageSelect : public ContextMenu {
public:
    ContextLanguageSelect();
    ~ContextLanguageSelect() override;
};
