/*
 * Draws formatted text in one fixed font and ties that font to the life of the graphics device.
 * The font is dropped when a paused engine loses the device and rebuilt on the way back, and
 * drawText() does nothing in between.
 */
#include "media/text/FontGDI.h"

#include <cstdarg>
#include <memory>
#include <string>

#include "core/objects/ClassInfo.h"
#include "core/engine/Formatting.h"
#include "core/engine/Qel.h"
#include "media/graphics/DxCheck.h"
#include "media/graphics/QelGraphics.h"
#include "platform/gfx/GfxFont.h"

QEL_REGISTER_CLASS(FontGDI, QelBase, nullptr);

FontGDI::FontGDI()
{
    createDXobject();
}

ClassInfo* FontGDI::getClassInfo()
{
    return &classInfo;
}

FontGDI::~FontGDI()
{
    delete dxFont;
    dxFont = nullptr;
}

void FontGDI::createDXobject()
{
    platform::FontDescription logfont;
    logfont.height = 12;
    logfont.weight = 400;
    logfont.charSet = platform::DEFAULT_CHARSET;
    std::unique_ptr<platform::GfxFont> created;
    // Needs the graphics device to exist already, from the constructor on. The new font is made in
    // a local owner, and only then is the old one deleted and replaced.
    QEL_DX_CHECK(platform::GfxFont::create(qel->pQelGraphics->dxDevice, logfont, created),
                 "D3DXCreateFontIndirect(qel->pQelGraphics->dxDevice,&logfont,&dxFont)");
    delete dxFont;
    dxFont = created.release();
}

void FontGDI::onQELmodeChange(i32 from, i32 to)
{
    if (from == MODE_PAUSED && to == MODE_DEVICELOST) {
        delete dxFont;
        // The null is what drawText() tests, and it keeps the destructor from deleting the font
        // twice.
        dxFont = nullptr;
    } else if (from == MODE_DEVICELOST && to == MODE_PAUSED) {
        createDXobject();
    }
}

void FontGDI::drawText(i32 x, i32 y, const char* format, ...)
{
    // Callers keep away while the device is lost; without a font there is nothing to draw with.
    if (!dxFont) return;
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    // The rectangle's other two values stay 0 because DT_NOCLIP lets the text run past it; -1
    // means the text ends at its terminating zero.
    dxFont->drawText(text.c_str(), -1, {x, y, 0, 0}, platform::DT_NOCLIP, 0xFFFFFFFF);
}
