#pragma once
// A flat rectangle in its renderable's colour, width by height units centred on it: the frame of
// panels and buttons until the themed frame pictures exist.
#include "media/Skin.h"

class PlainFrame : public Skin {
public:
    PlainFrame(float width, float height);
    ~PlainFrame() override;
    void render(Renderable* r) override;

    void setSize(float width, float height);
};
