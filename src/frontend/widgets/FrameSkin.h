#pragma once
// A nine-slice frame on a texture skin: the borders keep their pixel size (one unit per pixel)
// while the middle stretches to any width and height. Three rows of eight vertices, each row a
// triangle strip; a frame without top and bottom borders draws its middle row only.
#include "media/images/Skin.h"

class Quad;

class FrameSkin : public Skin {
public:
    static constexpr int VERTEX_COUNT = 24;
    static constexpr int ROW_VERTICES = 8;

    // Creators set the borders next, before the frame is sized or drawn.
    explicit FrameSkin(Quad* source);
    ~FrameSkin() override;
    void render(Renderable* r) override;
    // Back to the source skin's pixel size.
    virtual void rebuild();

    // Border sizes in texture pixels; resets the size to the source's.
    void setBorders(int left, int top, int bottom, int right);
    // A height of 0 or less keeps the source skin's height.
    void setSize(float width, float height);

    Quad* pSource;  // a resource, not owned
    float innerU0 = 0;
    float innerV0 = 0;
    float innerU1 = 0;
    float innerV1 = 0;
    int borderLeft = 0;
    int borderTop = 0;
    int borderBottom = 0;
    int borderRight = 0;
};
