#pragma once
// An image in video memory with the skins cut from it. (Interim: the blank texture and what
// drawing needs; the image-file work adds loading, skin files, halving and tiles.)
#include <vector>

#include "core/QelBase.h"
#include "platform/GfxTexture.h"

class Skin;

class Texture : public QelBase {
public:
    // A blank texture of the size and one quad covering it.
    Texture(int width, int height);
    ClassInfo* getClassInfo() override;
    ~Texture() override;

    void createEmptyTexture(int width, int height, int flags);
    // Sets the texture on stage 0 and counts it once per frame.
    void apply();

    i32 width = 0;
    i32 height = 0;
    i32 imageWidth = 0;
    i32 imageHeight = 0;
    std::vector<Skin*> skins;
    u8 bHasAlpha = 1;
    QelBase* pSubTextures = nullptr;
    i32 lastFrameUsed = 0;
    i32 realWidth = 0;
    i32 realHeight = 0;
    i32 scaleFactor = 1;
    platform::GfxTexture* dxTexture = nullptr;
    platform::SurfaceDesc surfaceDesc;

    static ClassInfo classInfo;
};
