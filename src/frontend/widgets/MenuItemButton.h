#pragma once
// A button: a menu item on the button picture with its caption on it, clicked by a new mouse
// press over it or by its hot key's character. With a confirmation text it first asks a yes/no
// question and clicks one tick after the answer YES.
#include "frontend/widgets/MenuItem.h"

class MenuItemButton : public MenuItem {
public:
    MenuItemButton(float x, float y, float z, const std::string& caption, const std::string& hint);
    ~MenuItemButton() override;
    void tick(double time, double dt) override;

    char hotkey = 0;  // 0: none
    std::string confirmTitle;
    std::string confirmText;  // with an empty title too: no question
    i32 dialogResult = -1;    // written by the question: -1 none, 0 yes, 1 no

private:
    bool isTriggered() const;
    void askFirst();
};
