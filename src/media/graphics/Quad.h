#pragma once
// A skin showing one rectangle of one texture as a textured rectangle of four vertices.
#include "media/images/Skin.h"

class Texture;

// Left, top, bottom, right (bottom before right), in texture pixels.
struct QuadRect {
    i32 left = 0;
    i32 top = 0;
    i32 bottom = 0;
    i32 right = 0;
};

class Quad : public Skin {
public:
    Quad();
    ClassInfo* getClassInfo() override;
    ~Quad() override;
    void render(Renderable* r) override;
    virtual void rebuild();

    void setPixelRect(QuadRect rect);
    void buildGeometry(float w, float h);
    Texture* getTexture() const { return pTexture; }

    static void* create();
    static ClassInfo classInfo;

    Texture* pTexture = nullptr;
    float texLeft = 0, texTop = 0, texRight = 1, texBottom = 1;
    QuadRect pixelRect;
};
