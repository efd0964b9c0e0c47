#pragma once
// MD5 message digest (RFC 1321), used to seal the packed save files.
#include <array>
#include <cstddef>

#include "core/Types.h"

using MD5Digest = std::array<u8, 16>;

class MD5 {
public:
    MD5();
    void update(const void* data, size_t length);
    // Pads, appends the bit length and returns the digest; the object is spent afterwards.
    MD5Digest finish();

    static MD5Digest of(const void* data, size_t length);

private:
    void transform(const u8* block);

    u32 state[4];
    u64 byteCount = 0;
    u8 buffer[64];
};

// MD5 of the value's 4 little-endian bytes followed by the data: the packed files' seal.
MD5Digest checksumMD5(u32 value, const void* data, size_t length);
