#pragma once
// The loader's font steps: each creates one of the four bitmap fonts from its registered source
// textures, keeps it in the root object and registers it under its key.
class FontQuad;

class FontSetup {
public:
    static void createTiny();
    static void createSmall();
    static void createMedium();
    static void createLarge();
    // The font's code-page textures ("<keyName>CodepageTex1", 2, ...) from symbol 256 on.
    static void addCodePageGlyphs(FontQuad* font, const char* keyName);
};
