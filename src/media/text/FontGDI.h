#pragma once
// The engine's debug text font: the graphics layer's own font object, independent of the game's
// bitmap fonts. Released while the device is lost and built again when it is back.
#include "core/objects/QelBase.h"

namespace platform {
class GfxFont;
}

class FontGDI : public QelBase {
public:
    FontGDI();
    ClassInfo* getClassInfo() override;
    ~FontGDI() override;
    void onQELmodeChange(i32 from, i32 to) override;

    void createDXobject();
    // printf-style text in opaque white with its top-left corner at back-buffer pixel (x, y).
    void drawText(i32 x, i32 y, const char* format, ...) __attribute__((format(printf, 4, 5)));

    static ClassInfo classInfo;

    platform::GfxFont* dxFont = nullptr;
};
