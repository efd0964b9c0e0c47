/*
 * Draws text through the device as textured quads, using one built-in bitmap font whatever
 * description is asked for. create() paints the glyphs once into an atlas texture and reserves a
 * first vertex buffer; both must exist before drawText() runs. Each drawText() call counts its
 * visible characters, grows the buffer if needed, writes two triangles per character and draws
 * them in a single call. A guard object saves the device states the draw changes and puts them
 * back, so text can be drawn between a caller's own draws.
 */
#include "platform/gfx/GfxFont.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/SystemFontGlyphs.h"

namespace platform {

namespace {

constexpr i32 ATLAS_COLUMNS = 16;
constexpr i32 GLYPH_COUNT = SYSTEM_GLYPH_LAST - SYSTEM_GLYPH_FIRST + 1;
constexpr i32 GLYPH_TOP = 2;  // rows above the capitals in a cell
// Room made up front: 256 glyphs of 6 vertices of 24 bytes are 36864 bytes. Longer texts make the
// buffer grow.
constexpr u32 INITIAL_GLYPHS = 256;

// Written straight into the locked vertex buffer, so the order of fields must match
// FVF_XYZ_DIFFUSE_TEX1: position, ARGB colour, then one pair of texture coordinates.
struct FontVertex {
    float x, y, z;
    u32 color;
    float u, v;
};
static_assert(sizeof(FontVertex) == 24, "the device's vertex layout");

// What a draw changes and puts back afterwards.
constexpr RenderState SAVED_RENDER_STATES[] = {RenderState::AlphaBlendEnable, RenderState::SrcBlend,
                                              RenderState::DestBlend, RenderState::AlphaTestEnable,
                                              RenderState::ZEnable, RenderState::CullMode};
constexpr StageState SAVED_STAGE_STATES[] = {StageState::ColorOp,   StageState::ColorArg1, StageState::ColorArg2,
                                            StageState::AlphaOp,   StageState::AlphaArg1, StageState::AlphaArg2,
                                            StageState::MagFilter, StageState::MinFilter};
constexpr TransformKind SAVED_TRANSFORMS[] = {TransformKind::World, TransformKind::View, TransformKind::Projection};

// Reads the listed states when constructed and writes them back when it goes out of scope. A state
// that drawText() newly sets must also join one of the lists above, or it leaks into the caller's
// later draws.
class DeviceStateGuard {
public:
    explicit DeviceStateGuard(GfxDevice& device_) : device(device_)
    {
        for (size_t i = 0; i < std::size(SAVED_RENDER_STATES); ++i)
            renderStates[i] = device.getRenderState(SAVED_RENDER_STATES[i]);
        for (size_t i = 0; i < std::size(SAVED_STAGE_STATES); ++i)
            stageStates[i] = device.getTextureStageState(SAVED_STAGE_STATES[i]);
        for (size_t i = 0; i < std::size(SAVED_TRANSFORMS); ++i) device.getTransform(SAVED_TRANSFORMS[i], transforms[i]);
    }
    ~DeviceStateGuard()
    {
        for (size_t i = 0; i < std::size(SAVED_RENDER_STATES); ++i)
            device.setRenderState(SAVED_RENDER_STATES[i], renderStates[i]);
        for (size_t i = 0; i < std::size(SAVED_STAGE_STATES); ++i)
            device.setTextureStageState(0, SAVED_STAGE_STATES[i], stageStates[i]);
        for (size_t i = 0; i < std::size(SAVED_TRANSFORMS); ++i) device.setTransform(SAVED_TRANSFORMS[i], transforms[i]);
    }
    // A copy would put the states back a second time, at the end of its own life.
    DeviceStateGuard(const DeviceStateGuard&) = delete;
    DeviceStateGuard& operator=(const DeviceStateGuard&) = delete;

private:
    GfxDevice& device;
    // Slot i of each array holds the value of entry i in the matching list.
    std::array<u32, std::size(SAVED_RENDER_STATES)> renderStates{};
    std::array<u32, std::size(SAVED_STAGE_STATES)> stageStates{};
    std::array<Matrix, std::size(SAVED_TRANSFORMS)> transforms{};
};

// Back-buffer pixels, x right and y down, to clip space.
Matrix pixelProjection(u32 width, u32 height)
{
    // Vectors are rows, so the offsets sit in row 3. With a width of 640, x = 320 gives 320 * 2 /
    // 640 - 1 = 0, the middle; y = 0 gives 1, the top.
    Matrix m = Matrix::identity();
    m.m[0][0] = 2.0f / float(width);
    m.m[1][1] = -2.0f / float(height);
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    return m;
}

}  // namespace

GfxFont::GfxFont(GfxDevice* device_) : device(device_) {}

// Defined where the texture and vertex buffer types are complete, which their owning pointers need
// to delete them.
GfxFont::~GfxFont() = default;

// out is assigned only when both the atlas and the vertices were made; on failure it keeps what it
// held and the half-built font is destroyed.
GfxResult GfxFont::create(GfxDevice* device, const FontDescription& /*description*/, std::unique_ptr<GfxFont>& out)
{
    if (!device) return GfxResult::InvalidCall;
    std::unique_ptr<GfxFont> font(new GfxFont(device));
    GfxResult result = font->buildAtlas();
    if (succeeded(result)) result = font->reserveVertices(INITIAL_GLYPHS);
    if (succeeded(result)) out = std::move(font);
    return result;
}

GfxResult GfxFont::buildAtlas()
{
    // Rounds up so that a partly filled last row still gets its space: 17 glyphs take (17 + 15) /
    // 16 = 2 rows.
    const i32 rows = (GLYPH_COUNT + ATLAS_COLUMNS - 1) / ATLAS_COLUMNS;
    const i32 width = ATLAS_COLUMNS * CELL_WIDTH, height = rows * CELL_HEIGHT;
    const GfxResult result = device->createTexture(u32(width), u32(height), atlas);
    if (!succeeded(result)) return result;
    // White everywhere, the picture in alpha, so the vertex colour alone gives the text its colour.
    std::vector<u32> pixels(size_t(width) * size_t(height), 0x00FFFFFFu);
    for (i32 g = 0; g < GLYPH_COUNT; ++g) {
        const u8* picture = systemFontGlyph(u8(SYSTEM_GLYPH_FIRST + g));
        const i32 cellX = (g % ATLAS_COLUMNS) * CELL_WIDTH, cellY = (g / ATLAS_COLUMNS) * CELL_HEIGHT + GLYPH_TOP;
        // Bit 4 of a picture row is its leftmost column: 0x11 sets columns 0 and 4. GLYPH_TOP plus
        // the glyph's rows must fit in CELL_HEIGHT, or the picture runs into the cell below.
        for (i32 y = 0; y < SYSTEM_GLYPH_ROWS; ++y)
            for (i32 x = 0; x < SYSTEM_GLYPH_COLUMNS; ++x)
                if (picture[y] & (0x10 >> x)) pixels[size_t(cellY + y) * size_t(width) + size_t(cellX + x)] = 0xFFFFFFFFu;
    }
    return atlas->copyFromMemory(pixels.data(), width * 4, {0, 0, width, height}, 0, 0);
}

GfxResult GfxFont::reserveVertices(u32 glyphs)
{
    if (glyphs <= vertexCapacity) return GfxResult::Ok;
    const GfxResult result =
        device->createVertexBuffer(glyphs * 6 * u32(sizeof(FontVertex)), FVF_XYZ_DIFFUSE_TEX1, vertices);
    // After a failure the capacity is 0, so the next draw with anything visible tries again
    // instead of using the buffer.
    vertexCapacity = succeeded(result) ? glyphs : 0;
    return result;
}

// Returns the height of the text in pixels, or 0 for null or empty text and when the vertices
// can't be had. Only the rectangle's left and top are used: nothing is wrapped, clipped or
// aligned.
i32 GfxFont::drawText(const char* text, i32 length, const PixelRect& rect, u32 /*format*/, u32 argb)
{
    if (!text) return 0;
    // A negative length means the text ends at its zero byte; otherwise exactly length characters
    // are taken.
    const size_t count = length < 0 ? std::strlen(text) : size_t(length);
    u32 glyphs = 0;
    i32 lines = count > 0 ? 1 : 0;
    // This count sizes the buffer and the draw, so it must skip the same characters as the loop
    // that writes vertices. "A B\nC" gives 3 glyphs on 2 lines.
    for (size_t i = 0; i < count; ++i) {
        if (text[i] == '\n')
            ++lines;
        else if (u8(text[i]) != ' ')
            ++glyphs;
    }
    if (glyphs == 0) return lines * CELL_HEIGHT;
    // Asking for double keeps slowly lengthening texts from making a new buffer each time.
    if (glyphs > vertexCapacity && !succeeded(reserveVertices(glyphs * 2))) return 0;

    // The texture's real size, which may exceed the size asked for because textures come out as
    // powers of two.
    const SurfaceDesc atlasSize = atlas->levelDesc();
    const float texelU = 1.0f / float(atlasSize.width), texelV = 1.0f / float(atlasSize.height);
    u8* bits = nullptr;
    if (!succeeded(vertices->lock(0, 0, bits))) return 0;
    auto* v = reinterpret_cast<FontVertex*>(bits);
    // Pixel centres lie on whole coordinates: a cell's edges are half a pixel off them.
    float penX = float(rect.left) - 0.5f, penY = float(rect.top) - 0.5f;
    for (size_t i = 0; i < count; ++i) {
        const u8 c = u8(text[i]);
        if (c == '\n') {
            penX = float(rect.left) - 0.5f;
            penY += float(CELL_HEIGHT);
            continue;
        }
        if (c != ' ') {
            // Characters outside the font show its last glyph, so they still take up a cell and
            // match the count.
            const u8 code = c >= SYSTEM_GLYPH_FIRST && c <= SYSTEM_GLYPH_LAST ? c : SYSTEM_GLYPH_LAST;
            const i32 g = code - SYSTEM_GLYPH_FIRST;
            const float u0 = float((g % ATLAS_COLUMNS) * CELL_WIDTH) * texelU,
                        v0 = float((g / ATLAS_COLUMNS) * CELL_HEIGHT) * texelV;
            const float u1 = u0 + float(CELL_WIDTH) * texelU, v1 = v0 + float(CELL_HEIGHT) * texelV;
            const float x0 = penX, y0 = penY, x1 = penX + float(CELL_WIDTH), y1 = penY + float(CELL_HEIGHT);
            *v++ = {x0, y0, 0, argb, u0, v0};
            *v++ = {x1, y0, 0, argb, u1, v0};
            *v++ = {x0, y1, 0, argb, u0, v1};
            *v++ = {x1, y0, 0, argb, u1, v0};
            *v++ = {x1, y1, 0, argb, u1, v1};
            *v++ = {x0, y1, 0, argb, u0, v1};
        }
        // Spaces advance the pen too, though they have no quad.
        penX += float(CELL_WIDTH);
    }
    vertices->unlock();

    // Like a font object of the drawing interface, a draw outside a scene opens one of its own.
    const bool ownScene = succeeded(device->beginScene());
    {
        // The inner block ends the guard's life, and so restores the states, before the scene is
        // closed.
        DeviceStateGuard saved(*device);
        const PresentParameters& p = device->presentParameters();
        device->setTransform(TransformKind::World, Matrix::identity());
        device->setTransform(TransformKind::View, Matrix::identity());
        device->setTransform(TransformKind::Projection, pixelProjection(p.backBufferWidth, p.backBufferHeight));
        device->setRenderState(RenderState::AlphaBlendEnable, 1);
        device->setRenderState(RenderState::SrcBlend, u32(Blend::SrcAlpha));
        device->setRenderState(RenderState::DestBlend, u32(Blend::InvSrcAlpha));
        device->setRenderState(RenderState::AlphaTestEnable, 0);
        device->setRenderState(RenderState::ZEnable, 0);
        device->setRenderState(RenderState::CullMode, u32(Cull::None));
        // Texture times vertex colour: a white texel of alpha 255 yields argb itself, while a
        // texel of alpha 0 leaves the background as it was.
        device->setTextureStageState(0, StageState::ColorOp, u32(TextureOp::Modulate));
        device->setTextureStageState(0, StageState::ColorArg1, u32(TextureArg::Texture));
        device->setTextureStageState(0, StageState::ColorArg2, u32(TextureArg::Diffuse));
        device->setTextureStageState(0, StageState::AlphaOp, u32(TextureOp::Modulate));
        device->setTextureStageState(0, StageState::AlphaArg1, u32(TextureArg::Texture));
        device->setTextureStageState(0, StageState::AlphaArg2, u32(TextureArg::Diffuse));
        device->setTextureStageState(0, StageState::MagFilter, u32(TextureFilter::Point));
        device->setTextureStageState(0, StageState::MinFilter, u32(TextureFilter::Point));
        // The texture and the stream aren't among the saved states; they stay set after the draw.
        device->setTexture(0, atlas.get());
        device->setStreamSource(vertices.get(), sizeof(FontVertex));
        device->drawPrimitive(PrimitiveType::TriangleList, 0, glyphs * 2);
        device->flushBatch();
    }
    // A scene that the caller opened is left for the caller to end.
    if (ownScene) device->endScene();
    return lines * CELL_HEIGHT;
}

}  // namespace platform
