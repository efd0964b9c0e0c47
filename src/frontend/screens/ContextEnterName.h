#pragma once
// The name entry of a new profile, over the screen below: typed characters with a blinking cursor,
// Backspace, and OK or Enter once there is a name. Escape cannot leave it.
#include <string>

#include "frontend/screens/ContextMenu.h"

class FadingText;
class MenuItemButton;

class ContextEnterName : public ContextMenu {
public:
    static constexpr size_t MAX_NAME_LENGTH = 15;

    ContextEnterName();
    ~ContextEnterName() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The space and the printable characters up to '}' without the grave accent: 93 in all.
    static bool isNameCharacter(char c);

    MenuItemButton* pOk;
    FadingText* pNameText;
    std::string name;

private:
    // One typed character in turn; true for Enter.
    bool type(char c);
};
