#pragma once
// A stream over an owned buffer in memory (the inflated bytes of a compressed archive entry).
#include <memory>

#include "core/files/InputStream.h"

class MemoryStream : public InputStream {
public:
    // Allocates size bytes; the creator fills them through data().
    explicit MemoryStream(i32 size);

    i32 read(void* buffer, i32 count) override;
    u8* data() { return bytes.get(); }

    i32 size;

private:
    std::unique_ptr<u8[]> bytes;
    i32 position = 0;
};
