#pragma once
// A managed A8R8G8B8 texture: one level in the GL texture. Copies go straight to it; the first
// lock or read of the pixels reads the level back into a CPU copy that is kept from then on, for
// locks and copies to work on and to upload from when a lock ends (most textures are only ever
// copied to, and so never hold their pixels twice). Created by GfxDevice::createTexture.
//
// The GL texture stores only a corner of the level, from texel (0, 0), that takes every texel
// other than 0 ever written and one more on each axis, rounded up to powers of two: an image far
// smaller than its texture (most images sit in a 256 x 256 texture) takes the memory of its own
// size. Both wrap, so that the stored corner reads outside the written texels as the level reads
// there, 0, for every texel a draw can reach; draws scale their coordinates to the storage by a
// power of two, which lands every sample on the same texels with the same weights. A draw that
// reaches further first has the corner grown until it reads as the level or is the whole level.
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

    // The factors that take the level's texture coordinates to the storage's, for a draw whose
    // coordinates span [uMin, uMax] x [vMin, vMax].
    struct CoordinateScale {
        float u = 1.0f;
        float v = 1.0f;
    };
    CoordinateScale scaleForDraw(float uMin, float uMax, float vMin, float vMax);
    bool storesWholeLevel() const { return storeWidth == width && storeHeight == height; }
    u32 storedWidth() const { return storeWidth; }
    u32 storedHeight() const { return storeHeight; }
    // Textures created while this is on store their whole level from the start.
    static void storeWholeLevelsForTests(bool whole);

    // The device whose queued draws may still read this texture.
    GfxDevice* owner = nullptr;

private:
    // Writes a rectangle of the level from rows of rowLength words (rows points at its first
    // pixel), growing the storage over the texels that are not 0.
    void store(const u32* rows, i32 rowLength, const PixelRect& rect);
    // Grows the storage to at least (w, h), keeping what it holds.
    void growStorage(u32 w, u32 h);
    // Makes the CPU copy from the GL texture when there is none yet.
    void keepPixels() const;

    u32 width;
    u32 height;
    u32 storeWidth = 1;
    u32 storeHeight = 1;
    // One past the last column and row ever written with a texel other than 0.
    u32 writtenWidth = 0;
    u32 writtenHeight = 0;
    mutable std::vector<u32> pixels_;
    unsigned glName_ = 0;
    TextureFilter filter_ = TextureFilter::None;
    bool locked = false;
    PixelRect lockedRect;
};

}  // namespace platform
