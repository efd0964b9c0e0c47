#include "platform/gfx/GfxTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlHeaders.h"

namespace platform {

namespace {

bool storeWholeLevels = false;

u64 powerOfTwoAtLeast(u64 v)
{
    u64 p = 1;
    while (p < v) p <<= 1;
    return p;
}

// The stored size an axis needs for a draw reaching texel coordinates lo to hi (level texels) to
// read as the level does: every texel index i a point or a linear sample can touch must read
// stored texel i mod stored as the level reads i mod size, which holds for i from
// written - stored to stored - 1 (beyond the written texels both hold 0).
u64 storageForReach(double lo, double hi, u32 size, u32 written)
{
    constexpr double slack = 1.0 / 64.0;  // for the rasteriser's interpolation
    if (!(lo >= -double(size)) || !(hi <= 2.0 * size)) return size;
    const double first = std::floor(lo - 0.5 - slack), last = std::floor(hi - 0.5 + slack) + 1.0;
    return u64(std::max(double(written) - first, last + 1.0));
}

}  // namespace

void GfxTexture::storeWholeLevelsForTests(bool whole)
{
    storeWholeLevels = whole;
}

GfxTexture::GfxTexture(u32 width_, u32 height_) : width(width_), height(height_)
{
    if (storeWholeLevels) {
        storeWidth = width;
        storeHeight = height;
    }
    const std::vector<u32> blank(size_t(storeWidth) * storeHeight, 0);
    glGenTextures(1, &glName_);
    glBindTexture(GL_TEXTURE_2D, glName_);
    // One level only: without this a texture that has no mip chain samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(storeWidth), GLsizei(storeHeight), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, blank.data());
    useFilter(TextureFilter::Point);
}

void GfxTexture::growStorage(u32 w, u32 h)
{
    w = std::clamp(w, storeWidth, width);
    h = std::clamp(h, storeHeight, height);
    if (w == storeWidth && h == storeHeight) return;
    std::vector<u32> kept(size_t(w) * h, 0);
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_PACK_ROW_LENGTH, GLint(w));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, kept.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(w), GLsizei(h), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 kept.data());
    storeWidth = w;
    storeHeight = h;
}

void GfxTexture::keepPixels() const
{
    if (!pixels_.empty()) return;
    pixels_.assign(size_t(width) * height, 0);
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_PACK_ROW_LENGTH, GLint(width));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels_.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

const u32* GfxTexture::pixels() const
{
    keepPixels();
    return pixels_.data();
}

GfxTexture::~GfxTexture()
{
    if (owner) {
        owner->flushBatch();
        owner->forgetTexture(this);
    }
    if (glName_) glDeleteTextures(1, &glName_);
}

void GfxTexture::useFilter(TextureFilter filter)
{
    if (filter == filter_) return;
    filter_ = filter;
    GLint f = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, glName_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
}

GfxTexture::CoordinateScale GfxTexture::scaleForDraw(float uMin, float uMax, float vMin, float vMax)
{
    // Nothing written but 0: every stored size reads as the level.
    if (writtenWidth > 0 && writtenHeight > 0) {
        const u64 w = storageForReach(double(uMin) * width, double(uMax) * width, width, writtenWidth);
        const u64 h = storageForReach(double(vMin) * height, double(vMax) * height, height, writtenHeight);
        if (w > storeWidth || h > storeHeight)
            growStorage(u32(std::min<u64>(powerOfTwoAtLeast(w), width)),
                        u32(std::min<u64>(powerOfTwoAtLeast(h), height)));
    }
    // Powers of two both: the scaled coordinates are exact.
    return {float(width) / float(storeWidth), float(height) / float(storeHeight)};
}

GfxResult GfxTexture::lockRect(LockedRect& out, const PixelRect* rect)
{
    PixelRect r = rect ? *rect : PixelRect{0, 0, i32(width), i32(height)};
    if (locked || r.left < 0 || r.top < 0 || r.right > i32(width) || r.bottom > i32(height) || r.left >= r.right ||
        r.top >= r.bottom)
        return GfxResult::InvalidCall;
    keepPixels();
    locked = true;
    lockedRect = r;
    out.pitch = i32(width * 4);
    out.bits = pixels_.data() + size_t(r.top) * width + r.left;
    return GfxResult::Ok;
}

GfxResult GfxTexture::unlockRect()
{
    if (!locked) return GfxResult::InvalidCall;
    locked = false;
    // Draws already queued see the texture as it was when they were made.
    if (owner) owner->flushBatch();
    store(pixels_.data() + size_t(lockedRect.top) * width + lockedRect.left, i32(width), lockedRect);
    return GfxResult::Ok;
}

GfxResult GfxTexture::copyFromMemory(const u32* source, i32 sourcePitch, const PixelRect& s, i32 destX, i32 destY)
{
    i32 w = s.right - s.left, h = s.bottom - s.top;
    if (!source || w <= 0 || h <= 0 || s.left < 0 || s.top < 0 || destX < 0 || destY < 0 ||
        destX + w > i32(width) || destY + h > i32(height) || sourcePitch < s.right * 4)
        return GfxResult::InvalidCall;
    const u8* base = reinterpret_cast<const u8*>(source);
    const PixelRect dest{destX, destY, destX + w, destY + h};
    if (owner) owner->flushBatch();
    // A pitch of whole pixels goes to GL as it is; any other through the CPU copy.
    if (keepsPixels() || sourcePitch % 4 != 0) {
        keepPixels();
        for (i32 y = 0; y < h; ++y)
            std::memcpy(&pixels_[size_t(destY + y) * width + destX], base + size_t(s.top + y) * sourcePitch + s.left * 4,
                        size_t(w) * 4);
        store(pixels_.data() + size_t(destY) * width + destX, i32(width), dest);
        return GfxResult::Ok;
    }
    const u32* first = reinterpret_cast<const u32*>(base + size_t(s.top) * sourcePitch + size_t(s.left) * 4);
    store(first, sourcePitch / 4, dest);
    return GfxResult::Ok;
}

void GfxTexture::store(const u32* rows, i32 rowLength, const PixelRect& r)
{
    // The corner that must be stored: up to the last texel other than 0 on each axis.
    i32 right = 0, bottom = 0;
    for (i32 y = 0; y < r.bottom - r.top; ++y) {
        const u32* row = rows + size_t(y) * size_t(rowLength);
        for (i32 x = r.right - r.left - 1; x >= 0; --x) {
            if (row[x] != 0) {
                right = std::max(right, r.left + x + 1);
                bottom = r.top + y + 1;
                break;
            }
        }
    }
    if (right > 0) {
        writtenWidth = std::max(writtenWidth, u32(right));
        writtenHeight = std::max(writtenHeight, u32(bottom));
        // One texel more than written on each axis: a draw of the written texels up to their
        // edges then reads as the level.
        growStorage(u32(std::min<u64>(powerOfTwoAtLeast(u64(writtenWidth) + 1), width)),
                    u32(std::min<u64>(powerOfTwoAtLeast(u64(writtenHeight) + 1), height)));
    }
    // Texels of the rectangle beyond the storage are all 0, which is what they read as there.
    const i32 left = r.left, top = r.top;
    const i32 w = std::min(r.right, i32(storeWidth)) - left, h = std::min(r.bottom, i32(storeHeight)) - top;
    if (w <= 0 || h <= 0) return;
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace platform
