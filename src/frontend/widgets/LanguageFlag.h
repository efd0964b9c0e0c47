#pragma once
// One flag of the language choice: a click makes its language the chosen one and closes the
// screen; under the pointer it names its language in that language.
#include "media/graphics/Renderable.h"

class LanguageFlag : public Renderable {
public:
    // Skin number `language` of "languageFlags", which must be loaded.
    explicit LanguageFlag(i32 language);
    ~LanguageFlag() override;
    void tick(double time, double dt) override;
    void render() override;

    i32 language;
    u8 bHovered = 0;
};
