#pragma once
// The standard look: a texture of its own for each of the styles 1 to 11.
#include "frontend/widgets/GUItheme.h"

class GUIthemeStandard : public GUItheme {
public:
    explicit GUIthemeStandard(FontQuad* font);
    ~GUIthemeStandard() override;
    void setStyle(ThemedWidget* widget, int style) override;
};
