#pragma once
// The minimal look: one generic texture for every visible style.
#include "frontend/widgets/GUItheme.h"

class GUIthemeMinimal : public GUItheme {
public:
    explicit GUIthemeMinimal(FontQuad* font);
    ~GUIthemeMinimal() override;
    void setStyle(ThemedWidget* widget, int style) override;
};
