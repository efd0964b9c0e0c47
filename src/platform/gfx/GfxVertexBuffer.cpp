/*
 * Hands out pointers into the buffer's bytes, one lock at a time.
 */
#include "platform/gfx/GfxVertexBuffer.h"

namespace platform {

GfxResult GfxVertexBuffer::lock(u32 offset, u32 sizeToLock, u8*& out)
{
    if (sizeToLock == 0 && offset == 0) sizeToLock = size();
    // Subtracting cannot wrap once offset is checked: size 100 and offset 40 allow 60 bytes.
    if (locked || offset > size() || sizeToLock > size() - offset) return GfxResult::InvalidCall;
    locked = true;
    out = bytes.data() + offset;
    return GfxResult::Ok;
}

GfxResult GfxVertexBuffer::unlock()
{
    if (!locked) return GfxResult::InvalidCall;
    locked = false;
    return GfxResult::Ok;
}

}  // namespace platform
