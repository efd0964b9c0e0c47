#pragma once
// The widget fixture with helpers for pointing, clicking and typing on the network screens.
#include <string>

#include "core/engine/Qel.h"
#include "frontend/WidgetFixture.h"
#include "frontend/widgets/MenuItem.h"
#include "platform/input/KeyCodes.h"

class WizardFixture : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        base = pushMenu();
    }
    void TearDown() override
    {
        // Nothing is ever opened from a test.
        if (global) global->exitUrl.clear();
    }

    template <class T>
    T* top()
    {
        return dynamic_cast<T*>(manager->top());
    }
    void clickOn(const MenuItem* item) { clickAt(item->position.x, item->position.y); }
    void clickAt(float x, float y)
    {
        pointAt(x, y);
        frame();
        button(0, true);
        frame();
        button(0, false);
        frame();
    }
    // Frames until the engine runs normally again after a change of display.
    void settle()
    {
        for (int i = 0; i < 20 && qel->qelMode != MODE_OK; ++i) frame();
    }
    // Letters, digits and blanks, capitals with Shift, each key tapped in a frame of its own.
    void typeText(const std::string& letters)
    {
        static const std::string row1 = "qwertyuiop", row2 = "asdfghjkl", row3 = "zxcvbnm";
        for (char c : letters) {
            const bool capital = c >= 'A' && c <= 'Z';
            key(platform::KEY_LEFT_SHIFT, capital);
            const char lower = capital ? char(c - 'A' + 'a') : c;
            u8 code = platform::KEY_SPACE;
            if (row1.find(lower) != std::string::npos) code = u8(platform::KEY_Q + row1.find(lower));
            if (row2.find(lower) != std::string::npos) code = u8(platform::KEY_A + row2.find(lower));
            if (row3.find(lower) != std::string::npos) code = u8(platform::KEY_Z + row3.find(lower));
            tap(code);
            key(platform::KEY_LEFT_SHIFT, false);
        }
        frame();
    }
    void typeWithShift(u8 code)
    {
        key(platform::KEY_LEFT_SHIFT, true);
        tap(code);
        key(platform::KEY_LEFT_SHIFT, false);
        frame();
    }

    PollingScreen* base = nullptr;
};
