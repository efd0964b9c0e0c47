#pragma once
// A managed A8R8G8B8 texture: one level in the GL texture. Copies go straight to it; the first
// lock or read of the pixels reads the level back into a CPU copy that is kept from then on, for
// locks and copies to work on and to upload from when a lock ends (most textures are only ever
// copied to, and so never hold their pixels twice). Created by GfxDevice::createTexture.
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace platform {

class GfxDevice;

class GfxTexture {
public:
    GfxTexture(u32 width, u32 height);
    ~GfxTexture();
    GfxTexture(const GfxTexture&) = delete;
    GfxTexture& operator=(const GfxTexture&) = delete;

    SurfaceDesc levelDesc() const { return {Format::A8R8G8B8, width, height}; }
    // Locks the whole level (rect null) or a rectangle of it; the pixels are ARGB words.
    GfxResult lockRect(LockedRect& out, const PixelRect* rect);
    GfxResult unlockRect();
    // Copies a rectangle of ARGB pixels (sourcePitch bytes per row) to (destX, destY).
    GfxResult copyFromMemory(const u32* source, i32 sourcePitch, const PixelRect& sourceRect, i32 destX, i32 destY);

    const u32* pixels() const;
    // True once the texture keeps its CPU copy.
    bool keepsPixels() const { return !pixels_.empty(); }
    unsigned glName() const { return glName_; }
    // Sets the filter of the GL texture when it differs from the one it has.
    void useFilter(TextureFilter filter);

    // The device whose queued draws may still read this texture.
    GfxDevice* owner = nullptr;

private:
    void upload(const PixelRect& rect);
    // Makes the CPU copy from the GL texture when there is none yet.
    void keepPixels() const;

    u32 width;
    u32 height;
    mutable std::vector<u32> pixels_;
    unsigned glName_ = 0;
    TextureFilter filter_ = TextureFilter::None;
    bool locked = false;
    PixelRect lockedRect;
};

}  // namespace platform
