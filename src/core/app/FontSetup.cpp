#include "core/app/FontSetup.h"

#include <cstdio>

#include "core/app/Global.h"
#include "core/app/Loader.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "media/text/FontQuad.h"
#include "media/graphics/Texture.h"

namespace {

constexpr u16 CONTINUE_SYMBOLS = FontQuad::CONTINUE_SYMBOLS;
constexpr u16 FIRST_CODE_PAGE_SYMBOL = 256;

// The generated glyphs are made for these values: a small-letter accent offset is the capital one
// plus the rows from the cap height down to the x-height, so an accent sits one row above either
// letter; the small font's space of 3 stays plainly wider than its one-column letter gaps once the
// screen scales the picture.
struct FontParameters {
    i32 spaceWidth;
    i32 letterSpacing;
    i32 accentOffsetCapital;
    i32 accentOffsetSmall;
    bool bCached;  // cached lines are cleared to transparent white
};

Texture* sourceTexture(const char* key)
{
    return static_cast<Texture*>(qel->pResourceManager->find(key, true));
}

FontQuad* createFont(FontQuad*& field, const FontParameters& p)
{
    FontQuad* font = new FontQuad();
    field = font;
    font->spaceWidth = p.spaceWidth;
    font->letterSpacing = p.letterSpacing;
    font->accentOffsetCapital = p.accentOffsetCapital;
    font->accentOffsetSmall = p.accentOffsetSmall;
    font->bCacheAllowed = p.bCached ? 1 : 0;
    font->bCacheClearWhite = p.bCached ? 1 : 0;
    return font;
}

}  // namespace

void FontSetup::createTiny()
{
    FontQuad* font = createFont(global->fontTiny, {3, 1, 0, 0, true});
    font->addSourceTexture(sourceTexture("fontTinyTex"), CONTINUE_SYMBOLS);
    Loader::registerResource(font, "fontTiny");
}

void FontSetup::createSmall()
{
    FontQuad* font = createFont(global->fontSmall, {3, 1, 0, 2, true});
    font->addSourceTexture(sourceTexture("fontSmallTex"), 0);
    Loader::registerResource(font, "fontSmall");
    font->setCompositeChars();
    Global::verifyFontCompleteness(font);
}

void FontSetup::createMedium()
{
    FontQuad* font = createFont(global->fontMedium, {5, 0, 4, 6, true});
    font->addSourceTexture(sourceTexture("fontMediumTex"), 0);
    Loader::registerResource(font, "fontMedium");
    font->setCompositeChars();
    Global::verifyFontCompleteness(font);
}

void FontSetup::createLarge()
{
    FontQuad* font = createFont(global->fontLarge, {8, 1, 8, 12, false});
    font->addSourceTexture(sourceTexture("fontLargeTex1"), 0);
    font->addSourceTexture(sourceTexture("fontLargeTex2"), CONTINUE_SYMBOLS);
    Loader::registerResource(font, "fontLarge");
    // Checked before the composites exist: its own textures must hold every letter the texts use.
    Global::verifyFontCompleteness(font);
    font->setCompositeChars();
}

void FontSetup::addCodePageGlyphs(FontQuad* font, const char* keyName)
{
    char key[64];
    for (int i = 1;; ++i) {
        std::snprintf(key, sizeof key, "%sCodepageTex%d", keyName, i);
        Texture* texture = static_cast<Texture*>(qel->pResourceManager->find(key, false));
        if (!texture) break;
        font->addSourceTexture(texture, i == 1 ? FIRST_CODE_PAGE_SYMBOL : CONTINUE_SYMBOLS);
    }
}
