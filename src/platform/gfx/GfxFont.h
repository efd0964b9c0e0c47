#pragma once
// The debug text font of the graphics layer: a font description in, text drawn in back-buffer
// pixels out. There is one face, the layer's own embedded bitmap font in cells of 6 by 12 pixels,
// kept in a texture; every draw saves and restores the device state it changes.
#include <memory>
#include <string>

#include "platform/gfx/GfxTypes.h"

namespace platform {

class GfxDevice;
class GfxTexture;
class GfxVertexBuffer;

// The fields of a font request; only the embedded face exists, so the face name is not looked up.
struct FontDescription {
    i32 height = 0;
    i32 width = 0;
    i32 escapement = 0;
    i32 orientation = 0;
    i32 weight = 0;
    u8 italic = 0;
    u8 underline = 0;
    u8 strikeOut = 0;
    u8 charSet = 0;
    u8 outPrecision = 0;
    u8 clipPrecision = 0;
    u8 quality = 0;
    u8 pitchAndFamily = 0;
    std::string faceName;
};

constexpr u32 DEFAULT_CHARSET = 1;
constexpr u32 DT_NOCLIP = 0x100;

class GfxFont {
public:
    static constexpr i32 CELL_WIDTH = 6;
    static constexpr i32 CELL_HEIGHT = 12;

    static GfxResult create(GfxDevice* device, const FontDescription& description, std::unique_ptr<GfxFont>& out);
    ~GfxFont();
    GfxFont(const GfxFont&) = delete;
    GfxFont& operator=(const GfxFont&) = delete;

    // Draws length bytes of text (-1: up to its end) with the first line's top-left corner at the
    // rectangle's; "\n" starts a new line. Nothing is clipped. Returns the height drawn.
    i32 drawText(const char* text, i32 length, const PixelRect& rect, u32 format, u32 argb);

private:
    explicit GfxFont(GfxDevice* device);
    GfxResult buildAtlas();
    GfxResult reserveVertices(u32 glyphs);

    GfxDevice* device;
    std::unique_ptr<GfxTexture> atlas;
    std::unique_ptr<GfxVertexBuffer> vertices;
    u32 vertexCapacity = 0;  // in glyphs
};

}  // namespace platform
