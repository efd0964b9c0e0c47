#pragma once
// A clickable button of a screen, polled by its screen through wasClicked. This is the least the
// dialog needs: its caption and click flag; the menu widgets give it its picture and mouse test.
#include <string>

#include "core/QelBase.h"

class MenuItemButton : public QelBase {
public:
    explicit MenuItemButton(const std::string& caption);

    // Marks the button clicked until its screen asks.
    virtual void onClick();
    // True once per click: reads and clears the flag.
    bool wasClicked();

    std::string caption;
    u8 bClicked = 0;
};
