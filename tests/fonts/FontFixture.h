#pragma once
// The real engine, headless at 640 by 480, with a small font made at test time: glyph textures
// written as TGA files and skin files beside them, read from disk. Every texel of the shared
// picture has a colour of its own, so pixels on screen or in the cache tell where they came from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/files/FileManager.h"
#include "core/engine/Qel.h"
#include "media/graphics/Camera.h"
#include "media/text/FontQuad.h"
#include "media/images/MemoryImageFile.h"
#include "media/graphics/QelGraphics.h"
#include "media/graphics/Texture.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

struct GlyphRect {
    int left, top, width, height;
};

// The fixture font's glyphs, as rectangles of the shared picture.
namespace fixture {
constexpr GlyphRect A{0, 0, 5, 8}, B{8, 0, 6, 8}, C{16, 0, 4, 8};
constexpr GlyphRect e{24, 2, 4, 6};
constexpr GlyphRect GRAVE{32, 0, 3, 2}, ACUTE{36, 0, 3, 2}, CEDILLA{40, 0, 2, 10};
constexpr GlyphRect ICON0{0, 16, 1, 1}, ICON1{2, 16, 7, 7};
constexpr GlyphRect ESCAPED{10, 16, 9, 8};  // symbol 386, loaded with letter spacing 2
constexpr GlyphRect WIDE{0, 40, 250, 8};    // symbol 387
constexpr i32 LINE_HEIGHT = 10;             // the cedilla is the tallest glyph
}  // namespace fixture

class FontFixture : public ::testing::Test {
public:
    static constexpr int PICTURE_WIDTH = 256, PICTURE_HEIGHT = 64;

    void SetUp() override
    {
        engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\nbBilinearFilter=No\r\n");
        engine.start();
        ASSERT_NE(qel, nullptr);
        qel->pFileManager->bUseWad = false;
        graphics().bEnableFontCache = 1;
        camera = std::make_unique<Camera>();
    }

    void TearDown() override
    {
        fonts.clear();
        textures.clear();
        camera.reset();
    }

    static QelGraphics& graphics() { return *qel->pQelGraphics; }

    // The shared picture's texel at (x, y): opaque, a colour from its place.
    static u32 texel(int x, int y) { return 0xFF000000u | u32(x) << 16 | u32(y * 4) << 8 | 0x80u; }

    // Writes the picture as name and its skin file, one skin per rectangle, and loads it.
    Texture* texture(const std::string& name, const std::vector<GlyphRect>& skins, int flags = 0,
                     int width = PICTURE_WIDTH, int height = PICTURE_HEIGHT)
    {
        MemoryImageFile picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.pImageData[y * width + x] = texel(x % 256, y % 64);
        picture.saveTGA(name);
        std::string ini;
        for (size_t i = 0; i < skins.size(); ++i)
            ini += "[Skin " + std::to_string(i) + "]\r\nleft=" + std::to_string(skins[i].left) +
                   "\r\ntop=" + std::to_string(skins[i].top) + "\r\nwidth=" + std::to_string(skins[i].width) +
                   "\r\nheight=" + std::to_string(skins[i].height) + "\r\n";
        writeWholeFile(name + ".ini", ini);
        textures.emplace_back(new Texture(name, flags));
        return textures.back().get();
    }

    FontQuad* emptyFont()
    {
        fonts.emplace_back(new FontQuad());
        return fonts.back().get();
    }

    // Letters A B C e, grave, acute and cedilla, icons 0 and 1, escaped symbols 386 and 387; the
    // composites 0xE9 (e acute) and 0xC7 (C cedilla).
    FontQuad* fixtureFont()
    {
        using namespace fixture;
        FontQuad* font = emptyFont();
        font->accentOffsetSmall = 0;
        font->accentOffsetCapital = 1;
        font->addSourceTexture(texture("icons.tga", {ICON0, ICON1}), 0);
        font->addSourceTexture(texture("letters.tga", {A, B, C}), 'A');
        font->addSourceTexture(texture("small.tga", {e}), 'e');
        font->addSourceTexture(texture("grave.tga", {GRAVE}), 0x60);
        font->addSourceTexture(texture("acute.tga", {ACUTE}), 0xB4);
        font->addSourceTexture(texture("cedilla.tga", {CEDILLA}), 0xB8);
        font->letterSpacing = 2;
        font->addSourceTexture(texture("escaped.tga", {ESCAPED, WIDE}), 386);
        font->letterSpacing = 1;
        font->setCompositeChar(0xE9, 'e', 0xB4, FontQuad::AUTO_ACCENT_OFFSET);
        font->setCompositeChar(0xC7, 'C', 0xB8, 0);
        return font;
    }

    // Draws in one scene through the screen's camera on black; world (x, y) is pixel
    // (320 + x, 240 - y).
    template <typename F>
    std::vector<u32> drawn(F&& draw)
    {
        graphics().clear(0xFF000000);
        graphics().dxDevice->beginScene();
        camera->render();
        draw();
        graphics().dxDevice->endScene();
        std::unique_ptr<MemoryImageFile> shot(graphics().grabBackBuffer());
        return std::vector<u32>(shot->pImageData, shot->pImageData + 640 * 480);
    }

    static u32 at(const std::vector<u32>& pixels, int x, int y) { return pixels[size_t(y) * 640 + size_t(x)]; }

    struct Box {
        int left = 640, top = 480, right = -1, bottom = -1;  // right and bottom inclusive
        bool operator==(const Box&) const = default;
    };
    // The box around every pixel that is not black.
    static Box litBox(const std::vector<u32>& pixels)
    {
        Box b;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if ((at(pixels, x, y) & 0xFFFFFF) != 0) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    static int childCount(const BasicLink& parent)
    {
        int n = 0;
        for (const BasicLink* c = parent.firstChild; c; c = c->next) ++n;
        return n;
    }

    FatalErrorCatcher fatal;
    HeadlessEngine engine;
    std::vector<std::unique_ptr<FontQuad>> fonts;  // deleted before their textures
    std::vector<std::unique_ptr<Texture>> textures;
    std::unique_ptr<Camera> camera;
};

inline std::ostream& operator<<(std::ostream& os, const FontFixture::Box& b)
{
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}
