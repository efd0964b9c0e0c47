#pragma once
// A managed vertex buffer: bytes in main memory that the device draws from directly.
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace platform {

class GfxVertexBuffer {
public:
    explicit GfxVertexBuffer(u32 sizeInBytes) : bytes(sizeInBytes) {}

    // Locks sizeToLock bytes from offset (0 and 0: the whole buffer).
    GfxResult lock(u32 offset, u32 sizeToLock, u8*& out);
    GfxResult unlock();

    u32 size() const { return u32(bytes.size()); }
    const u8* data() const { return bytes.data(); }

private:
    std::vector<u8> bytes;
    bool locked = false;
};

}  // namespace platform
