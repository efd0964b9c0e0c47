#pragma once
// A readable stream of bytes: what the file manager hands out for a disk file or an archive entry.
#include "core/Types.h"

class InputStream {
public:
    virtual ~InputStream() = default;
    // Copies up to count bytes into buffer; returns how many were copied, -1 when not readable.
    virtual i32 read(void* buffer, i32 count) = 0;
};
