#pragma once
// The screen fixture with a plain font on a 640 by 480 window without filtering (one pixel per
// unit), a menu screen on the stack that polls one chosen button per tick, and helpers that read
// what the screens drew.
#include <functional>
#include <vector>

#include "frontend/screens/ContextMenu.h"
#include "frontend/widgets/MenuItem.h"
#include "screens/ScreenFixture.h"

// A menu screen that reads its polled item's click every tick and notes the frames it saw one in.
class PollingScreen : public ContextMenu {
public:
    void tickContents(double time, double dt) override
    {
        ContextMenu::tickContents(time, dt);
        if (pPolled && pPolled->wasClicked()) clickFrames.push_back(qel->frameCount);
    }
    MenuItem* pPolled = nullptr;
    std::vector<i32> clickFrames;
};

class WidgetFixture : public ScreenFixture {
protected:
    // Screens a test left on the stack go as the stack would have deleted them.
    ~WidgetFixture() override
    {
        if (!manager) return;
        std::vector<Context*> owned;
        for (BasicLink* n = manager->firstChild; n; n = n->next)
            if (static_cast<Context*>(n)->bDeleteOnExit) owned.push_back(static_cast<Context*>(n));
        for (Context* screen : owned) delete screen;
    }

    void SetUp() override
    {
        start("frameRate=0.02000000\r\n[QelGraphics]\r\nbFullScreen=No\r\nbBilinearFilter=No\r\n");
        useTestFont();
    }

    // A polling menu screen as the top, without the pointer (which would cover what is read).
    PollingScreen* pushMenu()
    {
        auto* screen = new PollingScreen;
        screen->bDeleteOnExit = 1;
        screen->bShowPointer = 0;
        manager->push(screen);
        frame();
        return screen;
    }

    // Pixels of the colour inside a rectangle of the virtual screen (left, bottom inclusive).
    static int countColour(const MemoryImageFile& image, u32 colour, int left, int bottom, int right, int top)
    {
        int count = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x)
                if (pixelAt(image, x, y) == colour) ++count;
        return count;
    }
    struct Extent {
        int left = 1000, bottom = 1000, right = -1000, top = -1000;  // right and top exclusive
        bool empty() const { return right < left; }
    };
    static Extent extentOf(const MemoryImageFile& image, u32 colour)
    {
        Extent e;
        for (int y = -240; y < 240; ++y)
            for (int x = -320; x < 320; ++x)
                if (pixelAt(image, x, y) == colour) {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x + 1);
                    e.bottom = std::min(e.bottom, y);
                    e.top = std::max(e.top, y + 1);
                }
        return e;
    }
};
