#pragma once
// The first-start language choice: one flag per language; clicking a flag makes that language the
// default and closes the screen. It cannot be left any other way.
#include "frontend/screens/ContextMenu.h"

class Skin;

class ContextLanguageSelect : public ContextMenu {
public:
    ContextLanguageSelect();
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The language whose flag holds the point, or -1.
    static int flagAt(float x, float y);
};
