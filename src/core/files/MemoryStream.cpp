/*
 * Serves reads from an owned, zero-filled buffer, moving position forward until size is reached
 * and further reads return 0.
 */
#include "core/files/MemoryStream.h"

#include <algorithm>
#include <cstring>

MemoryStream::MemoryStream(i32 size) : size(std::max(size, 0)), bytes(new u8[static_cast<size_t>(this->size)]()) {}

i32 MemoryStream::read(void* buffer, i32 count)
{
    // position never passes size, so the upper bound stays at 0 or above; a negative count copies
    // nothing.
    i32 copied = std::clamp(count, 0, size - position);
    if (copied > 0) std::memcpy(buffer, bytes.get() + position, static_cast<size_t>(copied));
    position += copied;
    return copied;
}
