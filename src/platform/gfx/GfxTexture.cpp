#include "platform/gfx/GfxTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GlHeaders.h"

namespace platform {

GfxTexture::GfxTexture(u32 width_, u32 height_) : width(width_), height(height_)
{
    const std::vector<u32> blank(size_t(width) * height, 0);
    glGenTextures(1, &glName_);
    glBindTexture(GL_TEXTURE_2D, glName_);
    // One level only: without this a texture that has no mip chain samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, blank.data());
    useFilter(TextureFilter::Point);
}

void GfxTexture::keepPixels() const
{
    if (!pixels_.empty()) return;
    pixels_.resize(size_t(width) * height);
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels_.data());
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
    upload(lockedRect);
    return GfxResult::Ok;
}

GfxResult GfxTexture::copyFromMemory(const u32* source, i32 sourcePitch, const PixelRect& s, i32 destX, i32 destY)
{
    i32 w = s.right - s.left, h = s.bottom - s.top;
    if (!source || w <= 0 || h <= 0 || s.left < 0 || s.top < 0 || destX < 0 || destY < 0 ||
        destX + w > i32(width) || destY + h > i32(height) || sourcePitch < s.right * 4)
        return GfxResult::InvalidCall;
    const u8* base = reinterpret_cast<const u8*>(source);
    // A pitch of whole pixels goes to GL as it is; any other through the CPU copy.
    if (keepsPixels() || sourcePitch % 4 != 0) {
        keepPixels();
        for (i32 y = 0; y < h; ++y)
            std::memcpy(&pixels_[size_t(destY + y) * width + destX], base + size_t(s.top + y) * sourcePitch + s.left * 4,
                        size_t(w) * 4);
        upload({destX, destY, destX + w, destY + h});
        return GfxResult::Ok;
    }
    if (owner) owner->flushBatch();
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, sourcePitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, destX, destY, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    base + size_t(s.top) * sourcePitch + size_t(s.left) * 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return GfxResult::Ok;
}

void GfxTexture::upload(const PixelRect& r)
{
    // Draws already queued see the texture as it was when they were made.
    if (owner) owner->flushBatch();
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(width));
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, pixels_.data() + size_t(r.top) * width + r.left);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace platform
